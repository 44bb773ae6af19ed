/*
 * Pins down the text form of game and score records by writing them out, reading them back and
 * comparing. The exact text is checked as well, so a writer and a reader that change together
 * still fail here. Game amounts are compared by bits, and score names carry quotes, control
 * characters and far too much text. The last test feeds the reader damaged score text built by
 * hand, where `clean` must be false and the table still usable and sorted.
 */
#include "machine/core/data_files.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vx {
namespace {

// Amounts compared by their bits, so a lost sign of -0 or a last-digit
// rounding shows.
void expect_bit_equal(const GameFile& want, const GameFile& got) {
  // Pointers to members let one loop compare the eight amounts. A new amount has to be added both
  // here and in the round-trip test's own list, or its loss goes unnoticed. line9 is left out
  // because it does not survive a save.
  const float GameFile::*amounts[] = {
      &GameFile::money_in, &GameFile::money_out,   &GameFile::last_win, &GameFile::hopper,
      &GameFile::cash_box, &GameFile::streak_bank, &GameFile::win_bank, &GameFile::reserve_bank};
  for (const auto amount : amounts) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(want.*amount), std::bit_cast<std::uint32_t>(got.*amount))
        << want.*amount << " came back as " << got.*amount;
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(want.reel_pos[i], got.reel_pos[i]);
  EXPECT_EQ(want.reel_speed, got.reel_speed);
  EXPECT_EQ(want.sound_setting, got.sound_setting);
  EXPECT_EQ(want.logo_flash, got.logo_flash);
  EXPECT_EQ(want.led_colour, got.led_colour);
  EXPECT_EQ(want.currency, got.currency);
}

TEST(GameFileText, IsSeventeenCrLfLinesWithAnEmptyLineNine) {
  GameFile game;
  // Eight amounts, the empty line, three reel positions, the speed, two quoted settings, the
  // colour and the currency: 8 + 1 + 3 + 1 + 2 + 1 + 1 = 17 lines.
  EXPECT_EQ(format_game_file(game),
            "100\r\n80\r\n0\r\n125\r\n0\r\n0\r\n0\r\n0\r\n\r\n1\r\n1\r\n1\r\n1\r\n"
            "\"on\"\r\n\"yes\"\r\n1\r\n\"gbp\"\r\n");

  // These amounts fix the number format: 0.1f must appear as 0.1, without the further digits of
  // its nearest single, and 1e-5f as 1e-05 with a two-digit exponent.
  game.money_in = 1234.5f;
  game.money_out = -0.25f;
  game.last_win = 0.1f;
  game.hopper = 1e-5f;
  game.line9 = "read from an old file";  // never written back
  game.reel_pos[1] = -7;
  game.currency = "usd";
  EXPECT_EQ(format_game_file(game),
            "1234.5\r\n-0.25\r\n0.1\r\n1e-05\r\n0\r\n0\r\n0\r\n0\r\n\r\n1\r\n-7\r\n1\r\n1\r\n"
            "\"on\"\r\n\"yes\"\r\n1\r\n\"usd\"\r\n");
}

TEST(GameFileText, SavingAndLoadingGivesBackEveryValueBitForBit) {
  GameFile odd;
  // The amounts sit at the ends of what a single holds. 16777217 is 2^24 + 1, which a single
  // cannot hold, so the record already contains 16777216 and that is what must come back.
  odd.money_in = -0.0f;
  odd.money_out = -123.45f;
  odd.last_win = std::numeric_limits<float>::denorm_min();
  odd.hopper = std::numeric_limits<float>::max();
  odd.cash_box = -std::numeric_limits<float>::max();
  odd.streak_bank = 0.3f;
  odd.win_bank = 16777217.0f;
  odd.reserve_bank = std::numeric_limits<float>::min();
  odd.reel_pos[0] = 0;
  odd.reel_pos[1] = 99;
  odd.reel_pos[2] = -32768;
  odd.reel_speed = 9;
  odd.sound_setting = "";
  odd.logo_flash = "say \"yes\"";
  odd.led_colour = 32767;
  odd.currency = "xyz";
  const auto parsed = parse_game_file(format_game_file(odd));
  EXPECT_TRUE(parsed.clean);
  expect_bit_equal(odd, parsed.value);
  EXPECT_EQ(parsed.value.line9, "");

  // Every exponent range of finite floats, both signs, through every amount.
  std::mt19937 bits(20240601);
  GameFile game;
  float* amounts[] = {&game.money_in, &game.money_out,   &game.last_win, &game.hopper,
                      &game.cash_box, &game.streak_bank, &game.win_bank, &game.reserve_bank};
  for (int round = 0; round < 4000; ++round) {
    for (float* amount : amounts) {
      float value;
      // One bit pattern in 256 has all its exponent bits set, which means infinity or NaN, and is
      // drawn again.
      do value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
      while (!std::isfinite(value));
      *amount = value;
    }
    const auto back = parse_game_file(format_game_file(game));
    ASSERT_TRUE(back.clean);
    expect_bit_equal(game, back.value);
    // The helper's EXPECTs do not end the test, so the loop stops itself at the first bad round.
    if (HasFailure()) break;
  }
}

TEST(ScoreFileText, NamesSurviveQuotesAndCannotBreakTheFile) {
  ScoreFile scores;
  // The scores run from best to worst because the reader sorts the table; otherwise the names
  // would come back at other indexes. The zeros at 2 to 8 also rely on equal scores keeping their
  // order.
  scores.high_score[0] = 15.0f;
  scores.high_score[1] = 0.75f;
  scores.high_score[9] = -1.5f;
  scores.high_name[0] = "O\"NEIL         ";
  scores.high_name[1] = "\"\"";
  scores.high_name[2] = "TWENTY CHARACTERS OK";
  scores.high_name[3] = "Zo\xc3\xab           ";
  scores.high_name[4] = "";
  scores.high_name[5] = "  padded  ";
  const std::string text = format_score_file(scores);
  EXPECT_EQ(text.substr(0, text.find("\"O")),
            "15\r\n0.75\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-1.5\r\n");
  // A quote inside a name is doubled and the whole name wrapped in quotes, so the two-quote name
  // becomes six in a row.
  EXPECT_NE(text.find("\r\n\"O\"\"NEIL         \"\r\n\"\"\"\"\"\"\r\n"), std::string::npos) << text;
  const auto parsed = parse_score_file(text);
  EXPECT_TRUE(parsed.clean);
  EXPECT_EQ(format_score_file(parsed.value), text);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(parsed.value.high_name[i], scores.high_name[i]) << i;

  // A line break in a name would split its line: control characters go out
  // as spaces, and the rest of the table stays where it was.
  ScoreFile broken = scores;
  // The literal is split before D because D is a hex digit and would be taken into the \x7f
  // escape. One space replaces each control byte, so CR and LF together give two.
  broken.high_name[0] =
      "A\r\nB\tC\x01\x7f"
      "D";
  const auto reread = parse_score_file(format_score_file(broken));
  EXPECT_TRUE(reread.clean);
  EXPECT_EQ(reread.value.high_name[0], "A  B C  D");
  EXPECT_EQ(reread.value.high_name[1], "\"\"");

  // A pasted novel is cut to fit a line, and never inside a character.
  ScoreFile huge;
  huge.high_name[0].clear();
  for (int i = 0; i < 2000; ++i) huge.high_name[0] += "\xc3\xa9";
  huge.high_name[1] = std::string(3000, '"');
  const auto cut = parse_score_file(format_score_file(huge));
  EXPECT_TRUE(cut.clean);
  const std::string& first = cut.value.high_name[0];
  // The wrapping quotes take two bytes of the line limit, and the two-byte characters fill the
  // rest exactly.
  EXPECT_EQ(first.size(), kMaxDataLineBytes - 2);
  EXPECT_EQ(first, huge.high_name[0].substr(0, first.size()));
  // Each quote costs two bytes once doubled, so half as many fit.
  EXPECT_EQ(cut.value.high_name[1], std::string((kMaxDataLineBytes - 2) / 2, '"'));

  ScoreFile odd_cut;
  odd_cut.high_name[0] = "x" + huge.high_name[0];  // the cut would fall inside a character
  const auto odd_back = parse_score_file(format_score_file(odd_cut));
  EXPECT_TRUE(odd_back.clean);
  // The leading x moves the pairs to odd offsets. The last pair would overrun by one byte and is
  // dropped whole, which leaves a byte unused.
  EXPECT_EQ(odd_back.value.high_name[0].size(), kMaxDataLineBytes - 3);
}

// A damaged line costs the table as little as it can: a stray control
// character only itself, an unreadable score only its own entry, and the
// table always reads best first, as every rank in it is used.
TEST(ScoreFileText, ADamagedLineCostsOnlyItsOwnPartAndTheTableStaysInOrder) {
  const auto file = [](std::vector<std::string> scores, std::vector<std::string> names) {
    std::string text;
    for (const auto& s : scores) text += s + "\r\n";
    for (const auto& n : names) text += "\"" + n + "\"\r\n";
    return text;
  };
  const std::vector<std::string> names = {"N1", "N2", "N3", "N4", "N5",
                                          "N6", "N7", "N8", "N9", "N10"};
  const std::vector<std::string> zeros(5, "0");
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<float, std::string>> want;  // the first entries
  };
  std::vector<std::string> tabbed = names;
  tabbed[0] = "AN\tNA";
  std::vector<std::string> in_order = {"20", "17", "15", "10", "5"};
  std::vector<std::string> unreadable = {"20", "abc", "15", "10", "5"};
  std::vector<std::string> swapped = {"5", "20", "15", "10", "1"};
  in_order.insert(in_order.end(), zeros.begin(), zeros.end());
  unreadable.insert(unreadable.end(), zeros.begin(), zeros.end());
  swapped.insert(swapped.end(), zeros.begin(), zeros.end());
  // With abc in second place, N2 is lost and its entry becomes 0 with kEmptyHighName. Sorting
  // moves it below N5's 5 but ahead of N6, because it came before that zero.
  const Case cases[] = {
      {"a name with a control character",
       file(in_order, tabbed),
       {{20.0f, "AN NA"}, {17.0f, "N2"}}},
      {"a score that does not read",
       file(unreadable, names),
       {{20.0f, "N1"},
        {15.0f, "N3"},
        {10.0f, "N4"},
        {5.0f, "N5"},
        {0.0f, kEmptyHighName},
        {0.0f, "N6"}}},
      {"scores out of order",
       file(swapped, names),
       {{20.0f, "N2"}, {15.0f, "N3"}, {10.0f, "N4"}, {5.0f, "N1"}, {1.0f, "N5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = parse_score_file(c.text);
    EXPECT_FALSE(parsed.clean) << "the original is kept aside";
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(parsed.value.high_score[i], c.want[i].first) << i;
      EXPECT_EQ(parsed.value.high_name[i], c.want[i].second) << i;
    }
    for (int i = 1; i < 10; ++i)
      EXPECT_GE(parsed.value.high_score[i - 1], parsed.value.high_score[i]) << i;
  }
  // Undamaged text from the same builder reads as clean, so the failures above come from the
  // damage and not from the builder.
  EXPECT_TRUE(parse_score_file(file(in_order, names)).clean);
}

}  // namespace
}  // namespace vx
