#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "machine/engine/sound.h"

namespace vx {

// The machine's sound through SDL2_mixer: effects on one mixer channel, so a
// new effect cuts the one playing, and the tune through the mixer's music
// stream (MIDI rendered by FluidSynth with the General MIDI soundfont; the
// environment variable VAULTREX_SOUNDFONT names another soundfont).
//
// Every mixer call runs on a thread of the backend's own, in the order the
// machine made them, so no call waits for the device to open or the tune's
// soundfont to load (a few hundred milliseconds on a busy machine). The
// device is open only while something plays: SDL's audio thread wakes every
// buffer even in silence, so the device closes once nothing has played for
// a while, and a sound that comes later opens it again before it starts,
// whole from its first sample.
//
// Only SDL's audio subsystem is started; the windows belong to Qt. Without an
// audio device the backend says so once on stderr and stays silent. Keep one
// instance per process: the mixer is a process-wide device.
class SdlSound final : public SoundBackend {
 public:
  // The mixer output: 16-bit signed stereo at this rate.
  static constexpr int kOutputRate = 44100;
  // Silence that closes the device: longer than the gaps between a play's
  // sounds, so a play keeps its device.
  static constexpr std::chrono::milliseconds kIdleClose{3000};

  // With open_now false nothing is opened until open(): the calls made
  // meanwhile wait, and a program's first window comes up unhindered.
  explicit SdlSound(std::filesystem::path sounds_dir,
                    std::chrono::milliseconds idle_close = kIdleClose, bool open_now = true);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // The effect's file from the sounds folder; a missing file stops the
  // effect playing and is looked for again next time.
  void play(Effect effect) override;
  // The tune is the folder's vaultrex.mid; there is one, open or closed.
  void tune(TuneCommand command) override;

  // Opens SDL and the device on the backend's thread; once is enough.
  void open();

  // False when no audio device could be opened: every call is then a no-op.
  // Opens the backend if it was not, and waits for the first attempt.
  [[nodiscard]] bool has_device() const;
  // Whether the device is open now, once every call made so far has run.
  [[nodiscard]] bool device_open() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vx
