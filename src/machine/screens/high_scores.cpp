/*
 * Keeps the ten-entry score table in order and runs the window that shows it. A new score
 * overwrites the tenth entry and climbs by swaps that move score and name together. Loading the
 * window resets its faces, settles the tenth entry, fills the rows and starts two timers, one
 * flashing a row and one alternating the button faces.
 */
#include "machine/screens/high_scores.h"

#include <utility>

#include "machine/core/data_files.h"
#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

constexpr const char* kRowNames[10] = {"one", "two",   "three", "four", "five",
                                       "six", "seven", "eight", "nine", "ten"};
// Two spaces after the single digits and one after 10 start every name in
// the same column.
constexpr const char* kRowLabels[10] = {"1.  ", "2.  ", "3.  ", "4.  ", "5.  ",
                                        "6.  ", "7.  ", "8.  ", "9.  ", "10. "};
constexpr std::uint32_t kFlashDim = 0x808000, kFlashBright = 0xFFFF00;
constexpr std::uint32_t kFirstRowColour = 0xFFFF80, kRowColour = 0x0000FF;
constexpr std::size_t kPaddedLength = 15;

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

template <std::size_t... I>
std::array<Control, 10> make_rows(std::index_sequence<I...>) {
  // Control has no default constructor, so the array is built with all ten elements given at once;
  // the index pack supplies them.
  return {Control{ControlKind::DisplayLine, kRowNames[I]}...};
}

}  // namespace

std::string table_name(std::string_view typed) {
  const std::string clean = clean_text(typed, true);
  // The file writes a name between quotes with each inner quote doubled.
  std::size_t cut = 0, line = 2;
  // line counts the bytes the quoted name takes in the file: A"B counts 2 + 1 + 2 + 1 = 6. cut
  // moves on only at the end of a character, so a name that hits the limit is not split inside
  // one.
  for (std::size_t i = 0; i < clean.size(); ++i) {
    line += clean[i] == '"' ? 2 : 1;
    if (line > kMaxDataLineBytes) break;
    if (i + 1 == clean.size() || !continuation(clean[i + 1])) cut = i + 1;
  }
  std::string name = clean.substr(0, cut);
  std::size_t characters = 0;
  for (const char c : name)
    if (!continuation(c)) ++characters;
  // Counted in characters, not bytes, so that the amounts line up: "Bob" gets 12 spaces. Names of
  // 15 or more get none.
  if (characters < kPaddedLength) name.append(kPaddedLength - characters, ' ');
  return name;
}

int slot_tenth_entry(Machine& m) {
  int row = 10;
  // Rows 1 to 9 must already be in falling order. With 80 and 50 in rows 8 and 9, a tenth score of
  // 60 passes the 50 and stops at row 9; an equal score stays below the one already there.
  while (row > 1 && m.high_score[row - 1] > m.high_score[row - 2]) {
    std::swap(m.high_score[row - 1], m.high_score[row - 2]);
    std::swap(m.high_name[row - 1], m.high_name[row - 2]);
    --row;
  }
  return row;
}

int enter_high_score(Machine& m, float score, std::string_view name) {
  // The old tenth entry goes without a comparison, so the caller decides whether a score
  // qualifies.
  m.high_score[9] = score;
  m.high_name[9] = table_name(name);
  return slot_tenth_entry(m);
}

HighScores::HighScores(Machine& m)
    : rows(make_rows(std::make_index_sequence<10>{})),
      flashscore(m.scheduler.add("Highscore.flashscore", 100, [this] { flash_tick(); })),
      timer1(m.scheduler.add("Highscore.Timer1", 200, [this] { button_tick(); })),
      m_(m) {
  window.input = this;
  for (Control& r : rows) window.controls.push_back(&r);
  window.controls.push_back(&picture1);
  window.controls.push_back(&picture2);
  window.controls.push_back(&picture3);
}

void HighScores::open() {
  if (!window.loaded) load();
  m_.show(window);
}

void HighScores::unload() {
  if (!window.loaded) return;
  // Both timers stop first, so no tick repaints a window that has been unloaded.
  flashscore.disable();
  timer1.disable();
  m_.unload(window);
}

void HighScores::load() {
  // Each visit starts from the window's design-time faces.
  window.loaded = true;
  window.caption = "Vaultrex HighScores";
  background = "hscoreback";
  for (int n = 1; n <= 10; ++n) {
    Control& r = row(n);
    r.caption = std::to_string(n);
    r.activecolor = n == 1 ? kFirstRowColour : kRowColour;
    r.visible = true;
  }
  picture1.visible = false;
  picture2.visible = true;
  picture3.visible = true;
  picture1.picture = "exitdark";
  picture2.picture = "returndark";
  picture3.picture = "resetdark";
  flash_phase = 0;
  button_phase = 0;
  timer1.enable();

  // On the way out of the game, exit is the only button left and the main board is hidden.
  if (m_.exiting == 1) {
    m_.main.window.visible = false;
    picture1.visible = true;
    picture2.visible = false;
    picture3.visible = false;
  }
  // Runs before fill_rows, which copies the order into the captions. If nothing moves, the
  // flashing row is 10.
  flash_row = static_cast<std::int16_t>(slot_tenth_entry(m_));
  flashscore.enable();
  fill_rows();
}

void HighScores::fill_rows() {
  for (int n = 1; n <= 10; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    row(n).caption = kRowLabels[i] + m_.high_name[i] + m_.services.currency(m_.high_score[i]);
  }
}

void HighScores::flash_tick() {
  // A row number outside 1 to 10 falls back to 10. The first tick after loading finds phase 0,
  // changes no colour and only moves on to phase 1.
  Control& r = row(flash_row >= 1 && flash_row <= 10 ? flash_row : 10);
  if (flash_phase == 1) r.activecolor = kFlashDim;
  if (flash_phase == 2) r.activecolor = kFlashBright;
  flash_phase = flash_phase == 1 ? 2 : 1;
}

void HighScores::button_tick() {
  if (button_phase == 1) {
    picture2.picture = "returndark";
    picture1.picture = "exitdark";
    picture3.picture = "resetlight";
  } else if (button_phase == 2) {
    picture2.picture = "returnlight";
    picture1.picture = "exitlight";
    picture3.picture = "resetdark";
  }
  button_phase = button_phase == 1 ? 2 : 1;
}

bool HighScores::press(Control& control) {
  if (&control == &picture1) {
    exit_game();
  } else if (&control == &picture2) {
    unload();
  } else if (&control == &picture3) {
    reset_table();
  } else {
    return false;
  }
  return true;
}

void HighScores::exit_game() {
  // Saving comes before the application ends, or changes since the last save would be lost.
  m_.startup.save_scores();
  m_.end_application();
}

// The cleared table stays in memory only; it reaches hscore.dat with the
// next save, as every other change of the table does.
void HighScores::reset_table() {
  // With no entry left to point out the flashing stops; the next load starts it again.
  flashscore.disable();
  for (int i = 0; i < 10; ++i) {
    m_.high_score[i] = 0.0f;
    m_.high_name[i] = kEmptyHighName;
  }
  for (Control& r : rows) r.visible = true;
  fill_rows();
}

void HighScores::expose(NameTable& names) {
  window.expose(names);
  names.add("Highscore.background", &background);
  names.add("Highscore.flash_row", &flash_row);
  names.add("Highscore.flash_phase", &flash_phase);
  names.add("Highscore.button_phase", &button_phase);
}

}  // namespace vx
