#pragma once
// The text form of the two data files, game.dat and hscore.dat: one value a
// line, CR LF endings, amounts and short integers as decimal numbers, texts
// in double quotes. Pure text in, text out; reading and writing the files on
// disk lives in engine/storage.h.
//
// Writing gives the shortest number text that reads back to the same float,
// so a save and a load return every amount bit for bit. Reading is lenient
// about notation (".5", "-.25", "1E-02", "+3", blanks around a value, LF or
// CR LF endings, no final newline, a byte-order mark) because older files
// and hand edits use all of them, and strict about structure: whatever does
// not read (an empty line for a text included) takes that item's default,
// and the result says the file was not clean so the caller can keep the
// original aside.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Only this much of a data file is ever looked at; both files are a few
// hundred bytes when we write them, so anything bigger is not one of ours.
inline constexpr std::size_t kMaxDataFileBytes = 64 * 1024;
// A line longer than this (line ending not counted) is unreadable. Texts are
// cut on writing so that their quoted line fits (see format_score_file).
inline constexpr std::size_t kMaxDataLineBytes = 1024;

// A high-score name of an empty table entry: 15 spaces.
inline constexpr const char* kEmptyHighName = "               ";

// game.dat, 17 lines. The defaults are the values of a reset machine; the
// settings are kept as read, out-of-range values included, and the boards
// decide what an unknown value means.
struct GameFile {
  float money_in = 100.0f;    // line 1
  float money_out = 80.0f;    // line 2
  float last_win = 0.0f;      // line 3
  float hopper = 125.0f;      // line 4
  float cash_box = 0.0f;      // line 5
  float streak_bank = 0.0f;   // line 6
  float win_bank = 0.0f;      // line 7
  float reserve_bank = 0.0f;  // line 8
  // Line 9 is always written empty; whatever a file holds there is read into
  // this throw-away value and never written back.
  std::string line9;
  std::int16_t reel_pos[3] = {1, 1, 1};  // lines 10..12
  std::int16_t reel_speed = 1;           // line 13: 1 fast, 2 slow, 3 random
  std::string sound_setting = "on";      // line 14
  std::string logo_flash = "yes";        // line 15
  std::int16_t led_colour = 1;           // line 16: 1 red
  std::string currency = "gbp";          // line 17

  // Amounts compare as numbers here (0 equals -0); the file keeps the sign.
  bool operator==(const GameFile&) const = default;
};

// hscore.dat, 20 lines: ten scores best first, then the ten names.
struct ScoreFile {
  float high_score[10] = {};
  std::string high_name[10] = {kEmptyHighName, kEmptyHighName, kEmptyHighName, kEmptyHighName,
                               kEmptyHighName, kEmptyHighName, kEmptyHighName, kEmptyHighName,
                               kEmptyHighName, kEmptyHighName};

  bool operator==(const ScoreFile&) const = default;
};

template <typename T>
struct ParseResult {
  T value;
  // False when anything was missing, unreadable or extra: fewer lines than
  // items, a line that does not read as its item, text after the last item
  // (blank lines excepted) or a file bigger than kMaxDataFileBytes. Every
  // item that did read is in value all the same.
  bool clean = true;
};

// Texts are written between double quotes with an inner quote doubled ("")
// and nothing else escaped. A name can come from a text box, so CR, LF, TAB
// and the other control characters (below 0x20, and 0x7F) are written as
// spaces: a line break inside a line cannot be read back, and a space is the
// nearest harmless stand-in. A text whose quoted line would pass
// kMaxDataLineBytes is cut, never inside a UTF-8 character. Every value the
// parsers return is written back exactly.
std::string format_game_file(const GameFile& game);
std::string format_score_file(const ScoreFile& scores);

// Each number line holds one number (a short integer may be written in any
// notation if its value is whole and within 16 bits; amounts must be finite
// floats); each text line holds one quoted text, whose control characters
// read as spaces (the file then is not clean). The score table always comes
// back best first: an entry whose score does not read is emptied, and the
// entries are put in order (a file out of order is not clean either).
// Only the first kMaxDataFileBytes of the input are looked at.
ParseResult<GameFile> parse_game_file(std::string_view text);
ParseResult<ScoreFile> parse_score_file(std::string_view text);

}  // namespace vx
