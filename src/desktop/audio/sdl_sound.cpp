#include "desktop/audio/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace vx {

namespace {

// Debian's timgm6mb-soundfont puts its General MIDI set behind this link.
constexpr const char* kGeneralMidiSoundfont = "/usr/share/sounds/sf3/default-GM.sf3";

// One mixer channel for every effect: a new effect halts whatever is on it.
constexpr int kEffectChannel = 0;

// Small buffer: the reel clicks come 40 ms apart and must land on their tick.
constexpr int kBufferFrames = 512;

void choose_soundfont() {
  if (const char* chosen = std::getenv("VAULTREX_SOUNDFONT");
      chosen != nullptr && *chosen != '\0') {
    // The mixer only prefers the variable over its own list when forced to.
    ::setenv("SDL_SOUNDFONTS", chosen, 1);
    ::setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
    return;
  }
  std::error_code ec;
  if (std::filesystem::exists(kGeneralMidiSoundfont, ec)) Mix_SetSoundFonts(kGeneralMidiSoundfont);
}

}  // namespace

struct SdlSound::Impl {
  std::filesystem::path dir;
  bool sdl_started = false;
  bool mixer_started = false;
  bool device_open = false;
  std::array<Mix_Chunk*, kEffectFiles.size()> chunks{};
  // The mixer has one music stream and the machine one tune.
  Mix_Music* tune = nullptr;
  bool tune_played = false;

  void open_device() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    choose_soundfont();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      report_silence();
      return;
    }
    sdl_started = true;
    // Loads the MIDI synthesiser early; without it effects still play.
    Mix_Init(MIX_INIT_MID);
    mixer_started = true;
    if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
      report_silence();
      return;
    }
    device_open = true;
    Mix_AllocateChannels(1);
  }

  static void report_silence() {
    std::fprintf(stderr, "vaultrex: no audio device (%s); playing without sound\n", SDL_GetError());
  }

  Mix_Chunk* chunk(Effect effect) {
    Mix_Chunk*& loaded = chunks[effect.index()];
    // A missing effect is retried next time: the folder may be filled later.
    if (loaded == nullptr)
      loaded = Mix_LoadWAV((dir / std::string(effect.file())).string().c_str());
    return loaded;
  }

  void open_tune() {
    if (tune != nullptr) return;  // already open
    tune = Mix_LoadMUS((dir / std::string(kTuneFile)).string().c_str());
  }

  void play_tune() {
    if (tune != nullptr && Mix_PlayMusic(tune, 1) == 0) tune_played = true;
  }

  void stop_tune() {
    if (tune != nullptr && tune_played) Mix_HaltMusic();
  }

  void close_tune() {
    if (tune == nullptr) return;
    Mix_FreeMusic(tune);  // halts it first when it is playing
    tune = nullptr;
    tune_played = false;
  }

  void shut_down() {
    if (device_open) {
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
      close_tune();
      for (Mix_Chunk*& loaded : chunks) {
        if (loaded != nullptr) Mix_FreeChunk(loaded);
        loaded = nullptr;
      }
      Mix_CloseAudio();
    }
    if (mixer_started) Mix_Quit();
    if (sdl_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

SdlSound::SdlSound(std::filesystem::path sounds_dir) : impl_(std::make_unique<Impl>()) {
  impl_->dir = std::move(sounds_dir);
  impl_->open_device();
}

SdlSound::~SdlSound() { impl_->shut_down(); }

bool SdlSound::has_device() const { return impl_->device_open; }

void SdlSound::play(Effect effect) {
  if (!impl_->device_open) return;
  Mix_Chunk* next = impl_->chunk(effect);
  Mix_HaltChannel(kEffectChannel);
  if (next != nullptr) Mix_PlayChannel(kEffectChannel, next, 0);
}

void SdlSound::tune(TuneCommand command) {
  if (!impl_->device_open) return;
  switch (command) {
    case TuneCommand::Open:
      impl_->open_tune();
      break;
    case TuneCommand::PlayFromStart:
      impl_->play_tune();
      break;
    case TuneCommand::Stop:
      impl_->stop_tune();
      break;
    case TuneCommand::Close:
      impl_->close_tune();
      break;
  }
}

}  // namespace vx
