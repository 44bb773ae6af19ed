#include "desktop/audio/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vx {

namespace {

// The mixer and SDL are opened by the sound's own thread rather than linked:
// with the decoders and the synthesiser they bring, they are half the
// libraries of the program, and loading them at start-up would hold up the
// first window by more than the rest of its start together.
// clang-format off
#define VAULTREX_SDL_CALLS(X) \
  X(SDL_SetHint) \
  X(SDL_InitSubSystem) \
  X(SDL_QuitSubSystem) \
  X(SDL_GetError) \
  X(Mix_Init) \
  X(Mix_Quit) \
  X(Mix_SetSoundFonts) \
  X(Mix_OpenAudioDevice) \
  X(Mix_CloseAudio) \
  X(Mix_AllocateChannels) \
  X(Mix_ChannelFinished) \
  X(Mix_HookMusicFinished) \
  X(Mix_Playing) \
  X(Mix_PlayingMusic) \
  X(Mix_LoadWAV) \
  X(Mix_HaltChannel) \
  X(Mix_PlayChannel) \
  X(Mix_FreeChunk) \
  X(Mix_LoadMUS) \
  X(Mix_PlayMusic) \
  X(Mix_HaltMusic) \
  X(Mix_FreeMusic)
// clang-format on

struct SdlCalls {
#define VAULTREX_SDL_POINTER(name) decltype(&::name) name = nullptr;
  VAULTREX_SDL_CALLS(VAULTREX_SDL_POINTER)
#undef VAULTREX_SDL_POINTER
  void* sdl = nullptr;
  void* mixer = nullptr;
  std::string error;

  // False, with the reason in error, when the libraries or a call are missing.
  bool load() {
    sdl = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    mixer = sdl ? ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!mixer) {
      const char* why = ::dlerror();
      error = why ? why : "SDL2_mixer not found";
      return false;
    }
#define VAULTREX_SDL_FIND(name)                                                   \
  name = reinterpret_cast<decltype(name)>(                                        \
      ::dlsym(std::string_view(#name).starts_with("SDL_") ? sdl : mixer, #name)); \
  if (!name) {                                                                    \
    error = std::string("no ") + #name + " in the SDL libraries";                 \
    return false;                                                                 \
  }
    VAULTREX_SDL_CALLS(VAULTREX_SDL_FIND)
#undef VAULTREX_SDL_FIND
    return true;
  }
};

// Debian's timgm6mb-soundfont puts its General MIDI set behind this link.
constexpr const char* kGeneralMidiSoundfont = "/usr/share/sounds/sf3/default-GM.sf3";

// One mixer channel for every effect: a new effect halts whatever is on it.
constexpr int kEffectChannel = 0;

// Small buffer: the reel clicks come 40 ms apart and must land on their tick.
constexpr int kBufferFrames = 512;

// The soundfont the mixer is to use, or empty for its own choice. Called on
// the machine's thread: the environment is not safe to change while another
// thread reads it.
std::string choose_soundfont() {
  if (const char* chosen = std::getenv("VAULTREX_SOUNDFONT");
      chosen != nullptr && *chosen != '\0') {
    // The mixer only prefers the variable over its own list when forced to.
    ::setenv("SDL_SOUNDFONTS", chosen, 1);
    ::setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
    return {};
  }
  std::error_code ec;
  if (std::filesystem::exists(kGeneralMidiSoundfont, ec)) return kGeneralMidiSoundfont;
  return {};
}

struct Command {
  enum class Kind : std::uint8_t { Effect, Tune };
  Kind kind;
  std::uint8_t effect = 0;
  TuneCommand tune = TuneCommand::Open;
};

}  // namespace

struct SdlSound::Impl {
  using Clock = std::chrono::steady_clock;

  // The mixer's "finished" hooks take no argument; there is one backend.
  static inline std::atomic<Impl*> current{nullptr};

  std::filesystem::path dir;
  std::chrono::milliseconds idle_close{};
  std::string soundfont;
  SdlCalls api;  // the worker's

  // Shared between the machine's thread, the worker and the mixer's hooks.
  std::mutex mu;
  std::condition_variable wake;  // a command, the end of a sound, or quitting
  std::condition_variable idle;  // the worker has run every command
  std::vector<Command> queue;
  bool quit = false;
  bool sound_ended = false;
  bool working = true;
  bool probed = false;
  bool device_found = false;
  bool open_now = false;

  // The worker's own.
  bool sdl_started = false;
  bool mixer_started = false;
  bool device_is_open = false;
  std::array<Mix_Chunk*, kEffectFiles.size()> chunks{};
  // The mixer has one music stream and the machine one tune.
  Mix_Music* tune = nullptr;
  bool tune_played = false;
  // When the last sound stopped; empty while one plays or none has played
  // since the device opened (it was opened to load something).
  std::optional<Clock::time_point> silent_since;
  bool sounded = false;
  std::thread worker;

  void start() {
    if (worker.joinable()) return;
    current = this;
    worker = std::thread([this] { run(); });
  }

  void stop() {
    {
      const std::lock_guard<std::mutex> lock(mu);
      quit = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
    current = nullptr;
  }

  void push(Command c) {
    {
      const std::lock_guard<std::mutex> lock(mu);
      if (probed && !device_found) return;
      queue.push_back(c);
    }
    wake.notify_all();
  }

  static void on_sound_ended() {
    Impl* self = current;
    if (self == nullptr) return;
    {
      const std::lock_guard<std::mutex> lock(self->mu);
      self->sound_ended = true;
    }
    self->wake.notify_all();
  }
  static void on_channel_finished(int) { on_sound_ended(); }

  void run() {
    probe();
    settle();
    std::unique_lock<std::mutex> lock(mu);
    open_now = device_is_open;
    for (;;) {
      while (queue.empty() && !quit && !sound_ended) {
        working = false;
        idle.notify_all();
        if (device_is_open && silent_since) {
          if (wake.wait_until(lock, *silent_since + idle_close) == std::cv_status::timeout) break;
        } else {
          wake.wait(lock);
        }
      }
      working = true;
      if (quit) break;
      std::vector<Command> commands;
      commands.swap(queue);
      sound_ended = false;
      lock.unlock();
      if (device_found)
        for (const Command& c : commands) execute(c);
      settle();
      lock.lock();
      open_now = device_is_open;
    }
    lock.unlock();
    shut_down();
  }

  void probe() {
    const bool found = start_sdl() && open_device();
    if (!found) report_silence();
    const std::lock_guard<std::mutex> lock(mu);
    probed = true;
    device_found = found;
    open_now = device_is_open;
    if (!found) queue.clear();
    idle.notify_all();
  }

  bool start_sdl() {
    if (!api.load()) return false;
    // Before SDL starts: otherwise it takes SIGINT and SIGTERM from Qt.
    api.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (api.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdl_started = true;
    if (!soundfont.empty()) api.Mix_SetSoundFonts(soundfont.c_str());
    // Loads the MIDI synthesiser early; without it effects still play.
    api.Mix_Init(MIX_INIT_MID);
    mixer_started = true;
    api.Mix_ChannelFinished(&Impl::on_channel_finished);
    api.Mix_HookMusicFinished(&Impl::on_sound_ended);
    return true;
  }

  bool open_device() {
    if (device_is_open) return true;
    if (api.Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0)
      return false;
    device_is_open = true;
    sounded = false;
    silent_since.reset();
    api.Mix_AllocateChannels(1);
    return true;
  }

  void close_device() {
    if (!device_is_open) return;
    // The loaded effects and the tune outlive the device: it reopens with
    // the same format.
    api.Mix_CloseAudio();
    device_is_open = false;
    silent_since.reset();
  }

  // Once the commands ran: note when the device fell silent, and close it
  // when it has been silent long enough, or at once when it only opened to
  // load something.
  void settle() {
    if (!device_is_open) return;
    if (api.Mix_Playing(-1) > 0 || api.Mix_PlayingMusic() != 0) {
      sounded = true;
      silent_since.reset();
      return;
    }
    const Clock::time_point now = Clock::now();
    if (!sounded) {
      close_device();
      return;
    }
    if (!silent_since) silent_since = now;
    if (now - *silent_since >= idle_close) close_device();
  }

  void report_silence() const {
    const std::string why = api.SDL_GetError ? api.SDL_GetError() : api.error;
    std::fprintf(stderr, "vaultrex: no audio device (%s); playing without sound\n", why.c_str());
  }

  void execute(const Command& c) {
    if (c.kind == Command::Kind::Effect) {
      play_effect(Effect::at(c.effect));
      return;
    }
    switch (c.tune) {
      case TuneCommand::Open:
        open_tune();
        break;
      case TuneCommand::PlayFromStart:
        play_tune();
        break;
      case TuneCommand::Stop:
        stop_tune();
        break;
      case TuneCommand::Close:
        close_tune();
        break;
    }
  }

  void play_effect(Effect effect) {
    // A chunk is loaded in the device's format, so the device opens first.
    if (!open_device()) return;
    Mix_Chunk*& loaded = chunks[effect.index()];
    // A missing effect is retried next time: the folder may be filled later.
    if (loaded == nullptr)
      loaded = api.Mix_LoadWAV((dir / std::string(effect.file())).string().c_str());
    api.Mix_HaltChannel(kEffectChannel);
    if (loaded != nullptr) api.Mix_PlayChannel(kEffectChannel, loaded, 0);
  }

  void open_tune() {
    if (tune != nullptr) return;  // already open
    if (!open_device()) return;
    tune = api.Mix_LoadMUS((dir / std::string(kTuneFile)).string().c_str());
  }

  void play_tune() {
    if (tune == nullptr || !open_device()) return;
    if (api.Mix_PlayMusic(tune, 1) == 0) tune_played = true;
  }

  void stop_tune() {
    if (tune != nullptr && tune_played && device_is_open) api.Mix_HaltMusic();
  }

  void close_tune() {
    if (tune == nullptr) return;
    api.Mix_FreeMusic(tune);  // halts it first when it is playing
    tune = nullptr;
    tune_played = false;
  }

  void shut_down() {
    if (device_is_open) {
      api.Mix_HaltChannel(-1);
      api.Mix_HaltMusic();
    }
    close_tune();
    for (Mix_Chunk*& loaded : chunks) {
      if (loaded != nullptr) api.Mix_FreeChunk(loaded);
      loaded = nullptr;
    }
    close_device();
    if (mixer_started) {
      api.Mix_ChannelFinished(nullptr);
      api.Mix_HookMusicFinished(nullptr);
      api.Mix_Quit();
    }
    if (sdl_started) api.SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

SdlSound::SdlSound(std::filesystem::path sounds_dir, std::chrono::milliseconds idle_close,
                   bool open_now)
    : impl_(std::make_unique<Impl>()) {
  impl_->dir = std::move(sounds_dir);
  impl_->idle_close = idle_close;
  impl_->soundfont = choose_soundfont();
  if (open_now) impl_->start();
}

void SdlSound::open() { impl_->start(); }

SdlSound::~SdlSound() { impl_->stop(); }

bool SdlSound::has_device() const {
  impl_->start();
  std::unique_lock<std::mutex> lock(impl_->mu);
  impl_->idle.wait(lock, [this] { return impl_->probed; });
  return impl_->device_found;
}

bool SdlSound::device_open() const {
  impl_->start();
  std::unique_lock<std::mutex> lock(impl_->mu);
  impl_->idle.wait(lock,
                   [this] { return impl_->probed && (!impl_->working && impl_->queue.empty()); });
  return impl_->open_now;
}

void SdlSound::play(Effect effect) {
  impl_->push(
      {Command::Kind::Effect, static_cast<std::uint8_t>(effect.index()), TuneCommand::Open});
}

void SdlSound::tune(TuneCommand command) { impl_->push({Command::Kind::Tune, 0, command}); }

}  // namespace vx
