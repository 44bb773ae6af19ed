#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "machine/core/machine.h"

namespace vxd {

// Feeds the player's input to the machine at the right virtual time and,
// when asked, writes the session as a script the scenario runner replays
// exactly: the seed, the state read from the data files, then every input
// with the virtual time that passed before it.
class SessionDriver {
 public:
  using Clock = std::function<vx::Millis()>;  // real milliseconds since the program started

  SessionDriver(vx::Machine& machine, Clock clock, std::ostream* record = nullptr);

  // Seeds the machine and starts it; call once.
  void start(std::uint32_t seed);
  // The wall clock's milliseconds since midnight at virtual time 0; recorded
  // so that a replay's whole-second pauses end where this session's did.
  void set_clock_origin(vx::Millis ms_since_midnight);
  // Runs every timer that real time has reached. After a blocking pause the
  // machine's clock is ahead of real time; an input then comes after every
  // timer due by the machine's clock, exactly as a replay runs it.
  void catch_up();

  // Every frame of the typed animations (LET 'EM SPIN, DONT HOLD ANY) is
  // seen: once one of their ticks has changed the message line, catch_up()
  // runs nothing later until frame_shown(), and the machine's clock stands
  // still meanwhile. The animation then runs at the screen's pace with no
  // frame skipped, and the recorded session still replays exactly.
  void hold_unseen_frames(bool on) { hold_frames_ = on; }
  // catch_up() stopped short of the clock at a frame not yet shown.
  bool held() const { return held_; }
  // The windows show the machine as it stands now.
  void frame_shown() { unseen_ = false; }

  void press(const std::string& control);
  // A click on a window where no control is.
  void click(const std::string& window);
  // A key held down repeats; each press of a cabinet's button is one action,
  // so the repeats are dropped here, before the recording, and a replay
  // gives the machine exactly the keys it took.
  void key(int code, bool auto_repeat = false);
  void type(const std::string& utf8);
  void menu(const std::string& item);
  void answer(vx::Answer a);
  void close();
  // The close box of a window other than the main board.
  void close_window(const std::string& window);
  // Records the time that passed since the last input, so a replay ends at
  // the same moment.
  void finish();

  vx::Machine& machine() { return m_; }

 private:
  void record(const std::string& line);
  // Writes the time passed since the last line, as an `advance`.
  void record_elapsed();
  void write_loaded_state();
  vx::Machine& m_;
  Clock clock_;
  std::ostream* record_;
  vx::Millis recorded_to_ = 0;
  bool hold_frames_ = false;
  bool unseen_ = false;
  bool held_ = false;
};

}  // namespace vxd
