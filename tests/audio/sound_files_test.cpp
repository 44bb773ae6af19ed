// The built sounds folder: every effect the machine plays is there, is a WAV
// the mixer loads, is audible, and ends before the machine's next sound on
// the timer that plays it would cut it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Use {
  const char* file;
  int max_ms;  // the time the effect has before the next sound replaces it
};

// One effect per row, with the tick that bounds it.
const Use kUses[] = {
    {"start.wav", 320},      // reel 1 stops on the 8th 40 ms tick
    {"like-it.wav", 1900},
    {"reelstop.wav", 60},    // reels stop 40 ms apart
    {"hold1.wav", 300},
    {"hold2.wav", 300},
    {"hold3.wav", 300},
    {"badhold.wav", 1900},
    {"cancel.wav", 300},
    {"okeydoke.wav", 1900},
    {"win.wav", 540},        // the first coin to the bank comes nine 60 ms ticks later
    {"win2bank.wav", 60},    // one every 60 ms
    {"addnudge.wav", 60},
    {"nudgenow.wav", 1900},
    {"none.wav", 1900},
    {"ping.wav", 60},        // shock steps every 80 ms
    {"dong.wav", 150},       // Roll 'em steps every 150 ms
    {"fastcash.wav", 1900},
    {"lucky2.wav", 1900},
    {"yes.wav", 400},        // a choice side; the landing side is heard whole
    {"no.wav", 400},
    {"yeah.wav", 1900},
    {"bonus.wav", 1900},
    {"addtrail.wav", 60},    // trail skill lamps run every 40 ms
    {"trailhld.wav", 1900},
    {"pick.wav", 60},
    {"select.wav", 60},
    {"back.wav", 1900},
    {"clap.wav", 1900},
    {"feature.wav", 1900},
    {"hilo.wav", 1900},
    {"add.wav", 150},        // the shots add ticks every 150 ms
    {"ext_life.wav", 1900},
    {"boost.wav", 500},      // the new throw starts after ten 50 ms ticks
    {"skillstop.wav", 500},  // the stepping starts after ten 50 ms ticks
    {"explode.wav", 1900},
    {"question.wav", 1200},  // the shock run starts after ten 120 ms ticks
    {"exchange.wav", 1900},
    {"gameover.wav", 1900},
    {"gameover1.wav", 1900},
    {"gameover2.wav", 1900},
    {"gameover3.wav", 1900},
    {"gameover4.wav", 1900},
    {"jackpot.wav", 1900},
    {"collect.wav", 1900},
    {"move.wav", 160},       // one square every 160 ms
    {"thinice.wav", 500},    // the yes/no choice starts after ten 50 ms ticks
    {"excelent.wav", 1900},
    {"shots.wav", 1900},
    {"reelspin.wav", 450},   // the dice spin lasts twelve 35 ms frames
};

void PrintTo(const Use& use, std::ostream* os) { *os << use.file << " (" << use.max_ms << " ms)"; }

std::vector<unsigned char> read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

class SoundFile : public ::testing::TestWithParam<Use> {};

TEST_P(SoundFile, IsAudibleMonoPcmThatFitsItsUse) {
  const fs::path path = fs::path(VAULTREX_TEST_SOUNDS_DIR) / GetParam().file;
  ASSERT_TRUE(fs::exists(path)) << path;
  const std::vector<unsigned char> b = read_all(path);
  ASSERT_GE(b.size(), 12u);
  ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
  EXPECT_EQ(u32(b, 4), b.size() - 8) << "RIFF size does not match the file";

  bool have_format = false;
  std::uint32_t rate = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    const std::uint32_t size = u32(b, at + 4);
    ASSERT_LE(at + 8 + size, b.size()) << id << " chunk runs past the end";
    if (id == "fmt ") {
      EXPECT_EQ(u16(b, at + 8), 1) << "not PCM";
      EXPECT_EQ(u16(b, at + 10), 1) << "not mono";
      rate = u32(b, at + 12);
      EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
      EXPECT_EQ(u16(b, at + 22), 16) << "not 16-bit";
      EXPECT_EQ(u32(b, at + 16), rate * 2) << "byte rate";
      have_format = true;
    } else if (id == "data") {
      ASSERT_TRUE(have_format) << "data before fmt";
      const std::size_t count = size / 2;
      ASSERT_GT(count, 0u);
      EXPECT_LE(1000.0 * count / rate, GetParam().max_ms) << "too long for its use";
      int peak = 0;
      for (std::size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(u16(b, at + 8 + 2 * i)))));
      }
      EXPECT_GT(peak, 3277) << "quieter than -20 dBFS";
      return;
    }
    at += 8 + size + (size & 1u);
  }
  FAIL() << "no data chunk";
}

INSTANTIATE_TEST_SUITE_P(Machine, SoundFile, ::testing::ValuesIn(kUses), [](const auto& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.find('.'));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

TEST(SoundsFolder, HoldsTheTuneAsAMultiTrackMidiFile) {
  const std::vector<unsigned char> b = read_all(fs::path(VAULTREX_TEST_SOUNDS_DIR) / "vaultrex.mid");
  ASSERT_GE(b.size(), 14u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
  EXPECT_EQ(b[9], 1) << "format 1";
  std::size_t tracks = 0;
  for (std::size_t at = 14; at + 8 <= b.size(); ++tracks) {
    ASSERT_EQ(std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4), "MTrk");
    at += 8 + (static_cast<std::size_t>(b[at + 4]) << 24 | b[at + 5] << 16 | b[at + 6] << 8 | b[at + 7]);
  }
  EXPECT_EQ(tracks, static_cast<std::size_t>(b[10] << 8 | b[11]));
}

}  // namespace
