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
#include <system_error>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double kRate = vx::SdlSound::kOutputRate;
// Anything the mixer plays is far above this; dither-free silence is exactly 0.
constexpr int kLoud = 200;

// The disk driver keeps time only on an idle machine: under the sanitizers
// or beside a parallel build its thread falls behind the clock, and the
// tune's soundfont takes many times longer to load. So the tests wait for
// what they need to have happened, with a deadline only a hang reaches.
template <class Done>
[[nodiscard]] bool eventually(Done done) {
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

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
  // When the high test tone first sounds from `from` on, or -1 when it never does.
  [[nodiscard]] double first_high(double from) const {
    for (double t = from; t + 0.01 <= seconds(); t += 0.005) {
      if (crossings_per_second(t, t + 0.01) > 3000.0) return t;
    }
    return -1.0;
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

  // How much the device has written so far, in seconds of output.
  [[nodiscard]] double recorded_seconds() const {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(raw_, ec);
    return ec ? 0.0 : static_cast<double>(bytes / 4) / kRate;
  }
  // Waits until the device has written `seconds` of output after the first
  // loud sample.
  [[nodiscard]] bool heard_for(double seconds) const {
    return eventually([&] {
      const Recording r = recording();
      const long on = r.first_loud();
      return on >= 0 && r.seconds() >= on / kRate + seconds;
    });
  }
  // Waits until the device has written output up to `seconds`.
  [[nodiscard]] bool recorded_to(double seconds) const {
    return eventually([&] { return recorded_seconds() >= seconds; });
  }
  // Waits until the device has closed.
  [[nodiscard]] static bool closes(const vx::SdlSound& sound) {
    return eventually([&] { return !sound.device_open(); });
  }

  fs::path dir_;
  fs::path raw_;
};

TEST_F(SdlSoundTest, PlaysAnEffectOnceAndWhole) {
  {
    vx::SdlSound sound(dir_);
    ASSERT_TRUE(sound.has_device());
    sound.play(kLong);
    // Long enough past the effect's second to hear it again were it looped.
    ASSERT_TRUE(heard_for(1.4)) << "nothing was heard";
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
    ASSERT_TRUE(heard_for(0.25)) << "the first effect was not heard";
    sound.play(kHigh);
    // Past the end the first effect would have had, uncut.
    ASSERT_TRUE(heard_for(1.3));
  }
  const Recording r = recording();
  const long on = r.first_loud();
  ASSERT_GE(on, 0);
  const double start = on / kRate;
  const double end = r.last_loud() / kRate;
  const double cut = r.first_high(start);
  ASSERT_GE(cut, 0.0) << "the second effect was not heard";
  EXPECT_LT(r.crossings_per_second(start + 0.05, start + 0.15), 1500.0)
      << "the first sound is not the first effect";
  EXPECT_LT(cut - start, 0.9) << "the second effect waited for the first to end";
  // The long effect stops when the second starts, the short one plays out.
  EXPECT_NEAR(end - cut, 0.3, 0.02) << "the first effect went on under the second";
  EXPECT_GT(r.crossings_per_second(end - 0.1, end - 0.01), 3000.0)
      << "the last sound is not the second effect";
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
    // Opening the libraries takes a while on a busy machine.
    ASSERT_TRUE(heard_for(1.2)) << "the effect asked for before open() was not played";
  }
  const Recording r = recording();
  ASSERT_GE(r.first_loud(), 0) << "the effect asked for before open() was not played";
  EXPECT_NEAR((r.last_loud() - r.first_loud()) / kRate, 1.0, 0.01);
}

// The device stays open through the silence between a play's sounds, and
// closes after the idle time.
TEST_F(SdlSoundTest, DeviceClosesOnlyAfterTheIdleTimeOfSilence) {
  constexpr auto kIdle = 700ms;
  {
    vx::SdlSound sound(dir_, kIdle);
    const auto played = std::chrono::steady_clock::now();
    sound.play(kHigh);  // 0.3 s
    EXPECT_TRUE(sound.device_open());
    std::this_thread::sleep_for(600ms);
    const bool open = sound.device_open();
    // The sound takes its 0.3 s of the clock at least (a little less at the
    // disk driver's pace), and the idle time only starts after it: a look
    // that a busy machine made that late proves nothing.
    const auto looked = std::chrono::steady_clock::now() - played;
    EXPECT_TRUE(open || looked >= kIdle + 250ms)
        << "closed 0.3 s after the sound, before the idle time";
    ASSERT_TRUE(closes(sound)) << "never closed after the sound";
  }
  // The device writes until it closes: the silence after the sound is how
  // long it stayed open, on the device's own clock.
  const Recording r = recording();
  ASSERT_GE(r.last_loud(), 0);
  EXPECT_LT(r.seconds() - r.last_loud() / kRate, 1.2) << "still open 1.2 s after the sound";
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
    // Opening the libraries and loading the soundfont alone may outlast the
    // effect and the idle time on a busy machine.
    ASSERT_TRUE(closes(sound)) << "the device did not close after the effect";
    // The disk driver starts its file anew when the device opens again.
    if (GetParam().tune)
      sound.tune(vx::TuneCommand::PlayFromStart);
    else
      sound.play(kLong);
    ASSERT_TRUE(sound.device_open()) << "the sound did not open the device";
    if (GetParam().tune)
      ASSERT_TRUE(heard_for(1.0)) << "nothing was heard after the device closed";
    else  // the idle time after the effect closes the device, its file whole
      ASSERT_TRUE(closes(sound)) << "the device did not close after the effect";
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
  double asked = 0.0;
  {
    vx::SdlSound sound(dir_);
    sound.play(kLong);
    ASSERT_TRUE(heard_for(0.2)) << "the first effect was not heard";
    sound.play(kAbsent);
    // Once the call has run, all the device has written came before it.
    static_cast<void>(sound.device_open());
    asked = recorded_seconds();
    // Past the end the first effect would have had, uncut.
    ASSERT_TRUE(recorded_to(asked + 1.0));
  }
  const Recording r = recording();
  ASSERT_GE(r.first_loud(), 0);
  EXPECT_LT(r.last_loud() / kRate, asked + 0.1) << "something sounded after the missing effect";
  EXPECT_LT((r.last_loud() - r.first_loud()) / kRate, 0.9) << "the first effect was not cut";
}

TEST_F(SdlSoundTest, TunePlaysFromItsStartAndStops) {
  copy_tune(dir_);
  // The recording starts when the device opens, and opening the tune loads
  // the soundfont first, which takes a while on a busy machine: the output
  // written by the time the play has run is where the tune starts.
  double played_at = 0.0;
  double stopped_at = 0.0;
  {
    vx::SdlSound sound(dir_);
    sound.tune(vx::TuneCommand::Open);
    sound.tune(vx::TuneCommand::PlayFromStart);
    ASSERT_TRUE(sound.device_open()) << "the tune did not open the device";
    played_at = recorded_seconds();
    ASSERT_TRUE(heard_for(1.2)) << "the tune was not heard";
    sound.tune(vx::TuneCommand::Stop);
    static_cast<void>(sound.device_open());
    stopped_at = recorded_seconds();
    ASSERT_TRUE(recorded_to(stopped_at + 0.6));
    sound.tune(vx::TuneCommand::Close);
  }
  const Recording r = recording();
  const long on = r.first_loud();
  ASSERT_GE(on, 0) << "the tune was not heard";
  const double start = on / kRate;
  // The first bar sounds on its first beat: silence would mean a late or wrong start.
  EXPECT_LT(start, played_at + 0.5) << "the tune did not start at its beginning";
  EXPECT_GT(r.rms(start, start + 1.2), 500.0);
  EXPECT_EQ(r.peak(stopped_at + 0.15, r.seconds()), 0) << "the tune went on after stop";
}

TEST_F(SdlSoundTest, DestroyedMidSoundLeavesTheMixerReusable) {
  copy_tune(dir_);
  {
    vx::SdlSound sound(dir_);
    sound.tune(vx::TuneCommand::Open);
    sound.tune(vx::TuneCommand::PlayFromStart);
    sound.play(kLong);
    ASSERT_TRUE(heard_for(0.15));
  }  // tune and effect still playing, never stopped or closed
  {
    vx::SdlSound again(dir_);
    ASSERT_TRUE(again.has_device());  // and the device's file started anew
    again.play(kHigh);
    ASSERT_TRUE(heard_for(0.25)) << "nothing was heard from the second backend";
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
