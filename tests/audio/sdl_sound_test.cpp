// The SDL backend heard through SDL's disk driver, which writes the mixed
// output (16-bit stereo at the mixer's rate) to a file the test then measures.
#include "desktop/audio/sdl_sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double kRate = vx::SdlSound::kOutputRate;
// Anything the mixer plays is far above this; dither-free silence is exactly 0.
constexpr int kLoud = 200;

// A mono 16-bit sine, written as an effect the backend can load.
void write_sine(const fs::path& path, double hz, double seconds) {
  const auto n = static_cast<std::uint32_t>(seconds * 44100);
  std::vector<char> b;
  auto u32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + 2 * n);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(88200);
  u16(2);
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(2 * n);
  for (std::uint32_t i = 0; i < n; ++i) {
    u16(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * hz * i / 44100))));
  }
  std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

// What the device played, as the left channel (the mixer output is centred).
struct Recording {
  std::vector<std::int16_t> left;

  [[nodiscard]] double seconds() const { return static_cast<double>(left.size()) / kRate; }
  [[nodiscard]] long first_loud() const {
    for (std::size_t i = 0; i < left.size(); ++i) {
      if (std::abs(left[i]) > kLoud) return static_cast<long>(i);
    }
    return -1;
  }
  [[nodiscard]] long last_loud() const {
    for (std::size_t i = left.size(); i-- > 0;) {
      if (std::abs(left[i]) > kLoud) return static_cast<long>(i);
    }
    return -1;
  }
  [[nodiscard]] int peak(double from, double to) const {
    int p = 0;
    for (std::size_t i = index(from); i < index(to); ++i)
      p = std::max(p, std::abs(static_cast<int>(left[i])));
    return p;
  }
  [[nodiscard]] double rms(double from, double to) const {
    double sum = 0.0;
    const std::size_t a = index(from);
    const std::size_t b = index(to);
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(left[i]) * left[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
  }
  // Sign changes per second in a window: tells a high tone from a low one.
  [[nodiscard]] double crossings_per_second(double from, double to) const {
    int count = 0;
    for (std::size_t i = index(from) + 1; i < index(to); ++i) {
      if ((left[i - 1] < 0) != (left[i] < 0)) ++count;
    }
    return count / (to - from);
  }

 private:
  [[nodiscard]] std::size_t index(double t) const {
    return std::min(left.size(), static_cast<std::size_t>(std::max(0.0, t) * kRate));
  }
};

// Two effects of the machine, written as test tones, and one left unwritten.
constexpr const char* kLong = "win.wav";
constexpr const char* kHigh = "ping.wav";
constexpr const char* kAbsent = "start.wav";

// The built tune, copied into a test's sounds folder.
void copy_tune(const fs::path& dir) {
  fs::copy_file(fs::path(VAULTREX_TEST_SOUNDS_DIR) / "vaultrex.mid", dir / "vaultrex.mid",
                fs::copy_options::overwrite_existing);
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int made = 0;
    dir_ = fs::temp_directory_path() /
           ("vaultrex-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::create_directories(dir_);
    write_sine(dir_ / kLong, 440.0, 1.0);
    write_sine(dir_ / kHigh, 2000.0, 0.3);
    raw_ = dir_ / "out.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  [[nodiscard]] Recording recording() const {
    std::ifstream in(raw_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    Recording r;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
      r.left.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return r;
  }

  fs::path dir_;
  fs::path raw_;
};

TEST_F(SdlSoundTest, PlaysAnEffectOnceAndWhole) {
  {
    vx::SdlSound sound(dir_);
    ASSERT_TRUE(sound.has_device());
    sound.play(kLong);
    std::this_thread::sleep_for(1500ms);
  }
  const Recording r = recording();
  const long on = r.first_loud();
  ASSERT_GE(on, 0) << "nothing was heard";
  const double start = on / kRate;
  EXPECT_GT(r.rms(start, start + 0.9), 5000.0);
  // Played once: the one-second effect ends after about a second, not looped.
  EXPECT_NEAR((r.last_loud() - on) / kRate, 1.0, 0.05);
}

TEST_F(SdlSoundTest, ASecondEffectCutsTheFirst) {
  {
    vx::SdlSound sound(dir_);
    sound.play(kLong);
    std::this_thread::sleep_for(250ms);
    sound.play(kHigh);
    std::this_thread::sleep_for(1200ms);
  }
  const Recording r = recording();
  const long on = r.first_loud();
  ASSERT_GE(on, 0);
  const double start = on / kRate;
  const double end = r.last_loud() / kRate;
  // The long effect stops when the second starts, the short one plays out.
  EXPECT_LT(end - start, 0.75);
  EXPECT_GT(r.crossings_per_second(end - 0.1, end - 0.01), 3000.0)
      << "the last sound is not the second effect";
  EXPECT_LT(r.crossings_per_second(start + 0.05, start + 0.15), 1500.0);
}

// SDL's audio thread wakes every buffer even in silence: a backend with
// nothing to play must not keep its device open.
TEST_F(SdlSoundTest, NoCallsIsSilenceWithTheDeviceClosed) {
  {
    vx::SdlSound sound(dir_);
    ASSERT_TRUE(sound.has_device());
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(sound.device_open());
  }
  const Recording r = recording();
  EXPECT_EQ(r.peak(0, r.seconds()), 0);
}

// A backend told to wait opens nothing before open(), and then plays what
// it was asked meanwhile.
TEST_F(SdlSoundTest, OpensNothingUntilToldAndThenPlaysWhatWaited) {
  {
    vx::SdlSound sound(dir_, vx::SdlSound::kIdleClose, false);
    sound.play(kLong);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(fs::exists(raw_)) << "the device opened before open()";
    sound.open();
    std::this_thread::sleep_for(1300ms);
  }
  const Recording r = recording();
  ASSERT_GE(r.first_loud(), 0) << "the effect asked for before open() was not played";
  EXPECT_NEAR((r.last_loud() - r.first_loud()) / kRate, 1.0, 0.01);
}

// The device stays open through the silence between a play's sounds, and
// closes after the idle time.
TEST_F(SdlSoundTest, DeviceClosesOnlyAfterTheIdleTimeOfSilence) {
  vx::SdlSound sound(dir_, 700ms);
  sound.play(kHigh);  // 0.3 s
  EXPECT_TRUE(sound.device_open());
  std::this_thread::sleep_for(600ms);
  EXPECT_TRUE(sound.device_open()) << "closed 0.3 s after the sound, before the idle time";
  std::this_thread::sleep_for(900ms);
  EXPECT_FALSE(sound.device_open()) << "still open 1.2 s after the sound";
}

// A sound that comes while the device is closed opens it and is heard whole
// from its first sample: nothing of its start is lost to the opening.
struct AfterClose {
  const char* what;
  bool tune;
};
void PrintTo(const AfterClose& c, std::ostream* os) { *os << c.what; }

class SoundAfterClose : public SdlSoundTest, public ::testing::WithParamInterface<AfterClose> {};

TEST_P(SoundAfterClose, IsHeardFromItsStart) {
  copy_tune(dir_);
  {
    vx::SdlSound sound(dir_, 100ms);
    if (GetParam().tune) sound.tune(vx::TuneCommand::Open);
    sound.play(kHigh);
    // Opening the libraries and the soundfont takes a while on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::this_thread::sleep_for(700ms);
    while (sound.device_open() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(50ms);
    ASSERT_FALSE(sound.device_open());
    // The disk driver starts its file anew when the device opens again.
    if (GetParam().tune)
      sound.tune(vx::TuneCommand::PlayFromStart);
    else
      sound.play(kLong);
    std::this_thread::sleep_for(1300ms);
  }
  const Recording r = recording();
  const long on = r.first_loud();
  ASSERT_GE(on, 0) << "nothing was heard after the device closed";
  const double start = on / kRate;
  EXPECT_LT(start, 0.3) << "the sound started late after the device opened";
  if (GetParam().tune) {
    EXPECT_GT(r.rms(start, start + 0.9), 500.0);
  } else {
    EXPECT_GT(r.rms(start, start + 0.04), 5000.0) << "the first 40 ms are cut or faded";
    EXPECT_LT(r.crossings_per_second(start, start + 0.2), 1500.0) << "not the second effect";
    EXPECT_NEAR((r.last_loud() - on) / kRate, 1.0, 0.01) << "the effect was not heard whole";
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundAfterClose,
                         ::testing::Values(AfterClose{"effect", false}, AfterClose{"tune", true}));

TEST_F(SdlSoundTest, MissingEffectStopsThePlayingOneAndPlaysNothing) {
  {
    vx::SdlSound sound(dir_);
    sound.play(kLong);
    std::this_thread::sleep_for(200ms);
    sound.play(kAbsent);
    std::this_thread::sleep_for(900ms);
  }
  const Recording r = recording();
  ASSERT_GE(r.first_loud(), 0);
  EXPECT_LT((r.last_loud() - r.first_loud()) / kRate, 0.5);
}

TEST_F(SdlSoundTest, TunePlaysFromItsStartAndStops) {
  copy_tune(dir_);
  // The recording starts when the device opens; opening the tune loads the
  // soundfont, which takes a while on a busy machine, so time the play call.
  const auto opened = std::chrono::steady_clock::now();
  double played_at = 0.0;
  {
    vx::SdlSound sound(dir_);
    sound.tune(vx::TuneCommand::Open);
    sound.tune(vx::TuneCommand::PlayFromStart);
    played_at = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    std::this_thread::sleep_for(1800ms);
    sound.tune(vx::TuneCommand::Stop);
    std::this_thread::sleep_for(700ms);
    sound.tune(vx::TuneCommand::Close);
  }
  const Recording r = recording();
  const long on = r.first_loud();
  ASSERT_GE(on, 0) << "the tune was not heard";
  const double start = on / kRate;
  // The first bar sounds on its first beat: silence would mean a late or wrong start.
  EXPECT_LT(start, played_at + 0.5) << "the tune did not start at its beginning";
  EXPECT_GT(r.rms(start, start + 1.2), 500.0);
  EXPECT_EQ(r.peak(r.seconds() - 0.4, r.seconds()), 0) << "the tune went on after stop";
}

TEST_F(SdlSoundTest, DestroyedMidSoundLeavesTheMixerReusable) {
  copy_tune(dir_);
  {
    vx::SdlSound sound(dir_);
    sound.tune(vx::TuneCommand::Open);
    sound.tune(vx::TuneCommand::PlayFromStart);
    sound.play(kLong);
    std::this_thread::sleep_for(150ms);
  }  // tune and effect still playing, never stopped or closed
  {
    vx::SdlSound again(dir_);
    ASSERT_TRUE(again.has_device());
    again.play(kHigh);
    std::this_thread::sleep_for(500ms);
  }
  const Recording r = recording();  // the second device's output only
  ASSERT_GE(r.first_loud(), 0);
  EXPECT_GT(r.crossings_per_second(r.first_loud() / kRate + 0.05, r.first_loud() / kRate + 0.2),
            3000.0);
}

// Each sequence must leave the device silent.
struct Silent {
  bool tune_in_folder;
  std::vector<vx::TuneCommand> commands;
};
void PrintTo(const Silent& c, std::ostream* os) {
  *os << (c.tune_in_folder ? "tune present:" : "no tune:");
  for (vx::TuneCommand t : c.commands) *os << ' ' << vx::tune_command_text(t, "");
}

class TuneCommandSilence : public SdlSoundTest, public ::testing::WithParamInterface<Silent> {};

TEST_P(TuneCommandSilence, PlaysNothing) {
  if (GetParam().tune_in_folder) copy_tune(dir_);
  {
    vx::SdlSound sound(dir_);
    for (vx::TuneCommand command : GetParam().commands) sound.tune(command);
    std::this_thread::sleep_for(500ms);
  }
  EXPECT_EQ(recording().peak(0, 10), 0);
}

using vx::TuneCommand;
INSTANTIATE_TEST_SUITE_P(
    Commands, TuneCommandSilence,
    ::testing::Values(Silent{true, {TuneCommand::Open}},  // open alone is quiet
                      Silent{true,
                             {TuneCommand::Open, TuneCommand::Close, TuneCommand::PlayFromStart}},
                      Silent{false, {TuneCommand::Open, TuneCommand::PlayFromStart}},
                      Silent{true,
                             {TuneCommand::PlayFromStart, TuneCommand::Stop, TuneCommand::Close,
                              TuneCommand::Stop}}));

TEST(SdlSoundNoDevice, RunsSilentlyAndSaysSoOnce) {
  ::setenv("SDL_AUDIODRIVER", "vaultrex-no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  std::chrono::steady_clock::duration calls{};
  {
    vx::SdlSound sound(fs::temp_directory_path());
    EXPECT_FALSE(sound.has_device());
    const auto before = std::chrono::steady_clock::now();
    sound.tune(vx::TuneCommand::Open);
    for (int i = 0; i < 200; ++i) {
      sound.play("start.wav");
      sound.tune(vx::TuneCommand::PlayFromStart);
      sound.tune(vx::TuneCommand::Stop);
    }
    sound.tune(vx::TuneCommand::Close);
    calls = std::chrono::steady_clock::now() - before;
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  ::unsetenv("SDL_AUDIODRIVER");
  const auto first = said.find("no audio device");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("no audio device", first + 1), std::string::npos) << said;
  // Without a device nothing may wait on one: 600 calls in far under a second.
  EXPECT_LT(calls, 1s);
}

}  // namespace
