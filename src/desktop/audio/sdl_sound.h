#pragma once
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
// Only SDL's audio subsystem is started; the windows belong to Qt. Without an
// audio device the backend says so once on stderr and stays silent. Keep one
// instance per process: the mixer is a process-wide device.
class SdlSound final : public SoundBackend {
 public:
  // The mixer output: 16-bit signed stereo at this rate.
  static constexpr int kOutputRate = 44100;

  explicit SdlSound(std::filesystem::path sounds_dir);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // The effect's file from the sounds folder; a missing file stops the
  // effect playing and is looked for again next time.
  void play(Effect effect) override;
  // The tune is the folder's vaultrex.mid; there is one, open or closed.
  void tune(TuneCommand command) override;

  // False when no audio device could be opened: every call is then a no-op.
  [[nodiscard]] bool has_device() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vx
