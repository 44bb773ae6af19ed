#include "desktop/audio/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vx {

namespace {

// Debian's timgm6mb-soundfont puts its General MIDI set behind this link.
constexpr const char* kGeneralMidiSoundfont = "/usr/share/sounds/sf3/default-GM.sf3";

// One mixer channel for every effect: a new effect halts whatever is on it.
constexpr int kEffectChannel = 0;

// Small buffer: the reel clicks come 40 ms apart and must land on their tick.
constexpr int kBufferFrames = 512;

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Splits a media command into words; a double-quoted run is one word without
// its quotes, so a folder with spaces survives.
std::vector<std::string> split_command(const std::string& command) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && std::isspace(static_cast<unsigned char>(command[i]))) ++i;
    if (i == command.size()) break;
    std::string word;
    if (command[i] == '"') {
      const std::size_t close = command.find('"', i + 1);
      const std::size_t end = close == std::string::npos ? command.size() : close;
      word = command.substr(i + 1, end - i - 1);
      i = close == std::string::npos ? end : close + 1;
    } else {
      while (i < command.size() && !std::isspace(static_cast<unsigned char>(command[i]))) {
        word += command[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The tune's path comes from a command string written for the original
// machine's folder style; accept backslashes where the file is not found as given.
std::filesystem::path resolve_tune_path(const std::string& raw) {
  std::filesystem::path path(raw);
  std::error_code ec;
  if (std::filesystem::exists(path, ec) || raw.find('\\') == std::string::npos) return path;
  std::string slashed = raw;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  return slashed;
}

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
  std::unordered_map<std::string, Mix_Chunk*> chunks;
  // Tunes by alias; the mixer has one music stream, so playing one stops any other.
  std::map<std::string, Mix_Music*> tunes;
  Mix_Music* last_played = nullptr;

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

  Mix_Chunk* chunk(const std::string& file) {
    if (auto it = chunks.find(file); it != chunks.end()) return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV((dir / file).string().c_str());
    // A missing effect is retried next time: the folder may be filled later.
    if (loaded != nullptr) chunks.emplace(file, loaded);
    return loaded;
  }

  Mix_Music* find_tune(const std::string& alias) {
    auto it = tunes.find(lower(alias));
    return it == tunes.end() ? nullptr : it->second;
  }

  void open_tune(const std::vector<std::string>& words) {
    if (words.size() < 2) return;
    std::string alias = words[1];
    for (std::size_t i = 2; i + 1 < words.size(); ++i) {
      if (lower(words[i]) == "alias") alias = words[i + 1];
    }
    alias = lower(alias);
    if (tunes.count(alias) != 0) return;  // already open under this name
    Mix_Music* music = Mix_LoadMUS(resolve_tune_path(words[1]).string().c_str());
    if (music != nullptr) tunes.emplace(alias, music);
  }

  void play_tune(const std::vector<std::string>& words) {
    if (words.size() < 2) return;
    // Only a play from the start is known; other positions are ignored.
    if (words.size() > 2 && !(words.size() == 4 && lower(words[2]) == "from" && words[3] == "0"))
      return;
    Mix_Music* music = find_tune(words[1]);
    if (music != nullptr && Mix_PlayMusic(music, 1) == 0) last_played = music;
  }

  void stop_tune(const std::vector<std::string>& words) {
    if (words.size() != 2) return;
    Mix_Music* music = find_tune(words[1]);
    if (music != nullptr && music == last_played) Mix_HaltMusic();
  }

  void close_tune(const std::vector<std::string>& words) {
    if (words.size() != 2) return;
    auto it = tunes.find(lower(words[1]));
    if (it == tunes.end()) return;
    Mix_FreeMusic(it->second);  // halts it first when it is the one playing
    if (last_played == it->second) last_played = nullptr;
    tunes.erase(it);
  }

  void shut_down() {
    if (device_open) {
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
      for (auto& [alias, music] : tunes) Mix_FreeMusic(music);
      tunes.clear();
      for (auto& [file, loaded] : chunks) Mix_FreeChunk(loaded);
      chunks.clear();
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

void SdlSound::play_wav(const std::string& file) {
  if (!impl_->device_open) return;
  Mix_Chunk* next = impl_->chunk(file);
  Mix_HaltChannel(kEffectChannel);
  if (next != nullptr) Mix_PlayChannel(kEffectChannel, next, 0);
}

void SdlSound::tune(const std::string& command) {
  if (!impl_->device_open) return;
  const std::vector<std::string> words = split_command(command);
  if (words.empty()) return;
  const std::string verb = lower(words[0]);
  if (verb == "open") {
    impl_->open_tune(words);
  } else if (verb == "play") {
    impl_->play_tune(words);
  } else if (verb == "stop") {
    impl_->stop_tune(words);
  } else if (verb == "close") {
    impl_->close_tune(words);
  }
}

}  // namespace vx
