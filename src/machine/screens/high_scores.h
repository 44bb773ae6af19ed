#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/presentation/controls.h"

namespace vx {

class Machine;
class NameTable;
class Timer;

// A name as the table keeps it. Control characters become spaces and bytes
// that are not UTF-8 become U+FFFD, exactly as hscore.dat can hold them, so
// the table reads back from the file as it stands; a name too long for one
// line of the file is cut at a whole character; a name of fewer than 15
// characters is padded with spaces to 15 so the scores line up.
std::string table_name(std::string_view typed);

// Moves the tenth entry up past every entry with a strictly lower score
// (an equal score stays above it); returns the row it stops at, 1..10.
int slot_tenth_entry(Machine& m);

// Puts a score into the tenth place under a name and slots it; returns its
// row. The name entry uses it, and so does any way out of the game that has
// no window to ask for a name.
int enter_high_score(Machine& m, float score, std::string_view name);

// The table of the ten best banks. From the Game menu it offers return and
// reset; on the way out, after a name entry, it offers only exit, with the
// main board hidden.
class HighScores : public WindowInput {
 public:
  explicit HighScores(Machine& m);
  HighScores(const HighScores&) = delete;
  HighScores& operator=(const HighScores&) = delete;

  // Loads the window unless it is open already, then shows it.
  void open();
  void unload();

  bool press(Control& control) override;
  void key_down(int) override {}
  void expose(NameTable& names);

  Control& row(int n) { return rows[static_cast<std::size_t>(n - 1)]; }

  Window window{"Highscore"};
  std::string background;
  std::array<Control, 10> rows;                           // one .. ten
  Control picture1{ControlKind::LampButton, "Picture1"};  // exit
  Control picture2{ControlKind::LampButton, "Picture2"};  // return
  Control picture3{ControlKind::LampButton, "Picture3"};  // reset

  std::int16_t flash_row = 10, flash_phase = 0, button_phase = 0;
  Timer& flashscore;
  Timer& timer1;

 private:
  void load();
  void fill_rows();
  void flash_tick();
  void button_tick();
  void reset_table();
  void exit_game();
  Machine& m_;
};

}  // namespace vx
