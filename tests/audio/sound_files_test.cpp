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
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Use {
  const char* file;
  int max_ms;  // the time the effect has before the next sound replaces it
};

// One effect per row, with the tick that bounds it.
// clang-format off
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
    {"yes.wav", 400},        // a choice side; the side it lands on is heard whole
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
// clang-format on

void PrintTo(const Use& use, std::ostream* os) { *os << use.file << " (" << use.max_ms << " ms)"; }

std::vector<unsigned char> read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t u32be(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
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
        peak = std::max(
            peak, std::abs(static_cast<int>(static_cast<std::int16_t>(u16(b, at + 8 + 2 * i)))));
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

// Walks every track of the tune: its length at its tempo, and which channels
// sound notes.
struct TuneFacts {
  double seconds = 0.0;
  std::set<int> note_channels;
};

TuneFacts read_tune(const std::vector<unsigned char>& b) {
  TuneFacts facts;
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
  EXPECT_EQ(b[9], 1) << "format 1";
  const int tracks = b[10] << 8 | b[11];
  const int division = b[12] << 8 | b[13];
  double micros_per_quarter = 500000.0;
  long last_tick = 0;
  std::size_t at = 14;
  for (int t = 0; t < tracks; ++t) {
    EXPECT_EQ(std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4),
              "MTrk");
    const std::size_t end = at + 8 + u32be(b, at + 4);
    EXPECT_LE(end, b.size());
    auto length = [&b](std::size_t& i) {
      std::uint32_t v = 0;
      do v = v << 7 | (b[i] & 0x7Fu);
      while (b[i++] & 0x80u);
      return v;
    };
    long tick = 0;
    int status = 0;
    for (std::size_t i = at + 8; i < end;) {
      tick += length(i);
      if (b[i] & 0x80u) status = b[i++];
      if (status == 0xFF) {
        const int type = b[i++];
        const std::uint32_t n = length(i);
        if (type == 0x51) micros_per_quarter = b[i] << 16 | b[i + 1] << 8 | b[i + 2];
        i += n;
      } else if (status == 0xF0 || status == 0xF7) {
        i += length(i);
      } else {
        const int kind = status & 0xF0;
        if (kind == 0x90 && b[i + 1] > 0) facts.note_channels.insert((status & 0x0F) + 1);
        i += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      }
    }
    last_tick = std::max(last_tick, tick);
    at = end;
  }
  facts.seconds = static_cast<double>(last_tick) / division * micros_per_quarter / 1e6;
  return facts;
}

TEST(SoundsFolder, TuneIsAShortBandWithDrumsOnChannelTen) {
  const TuneFacts tune = read_tune(read_all(fs::path(VAULTREX_TEST_SOUNDS_DIR) / "vaultrex.mid"));
  EXPECT_GE(tune.seconds, 15.0);
  EXPECT_LE(tune.seconds, 25.0);
  EXPECT_TRUE(tune.note_channels.count(10)) << "no drums";
  EXPECT_GE(tune.note_channels.size(), 3u) << "melody, bass and drums";
}

}  // namespace
