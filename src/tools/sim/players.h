#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "machine/core/machine.h"

namespace vx::sim {

// A control the player presses, found once by its script name: a run presses
// the same few controls millions of times.
struct Button {
  Window* window = nullptr;
  Control* control = nullptr;
  std::string name;  // as a script writes it
  bool lit() const { return control->enabled && control->visible; }
};

// The player's hands on the machine: every input goes through here, so a run
// can be written down as a script that replays it, and counts what it did.
class Hands {
 public:
  explicit Hands(Machine& m);
  // With a script, each input is written with the virtual time before it.
  void record_to(std::ostream* script) { script_ = script; }

  // The control a script would press by this name; std::invalid_argument
  // when the machine has none of that name.
  Button button(const std::string& name) const;
  bool press(const Button& button);
  bool press(const std::string& control);
  void key(int code, const char* name);
  void menu(const std::string& item);
  void answer(Answer a);
  // Writes the time passed since the last input, so a script ends where the run did.
  void stamp();

  // Paid starts so far: a start that took a credit.
  std::uint64_t paid_plays = 0;
  // The stopper pressed while the bonus selection ran, by kind 1..11.
  std::uint64_t bonus_taken[12] = {};

 private:
  void settled();
  template <typename Press>
  bool counted(bool stopper, Press press);
  Machine& m_;
  const Control* stopper_;
  std::ostream* script_ = nullptr;
  Millis last_ = 0;
};

// A way of playing. Between two timer ticks the run asks the player to look
// at the machine; it may give one input. Its own chances come from its own
// generator, never from the machine's draws.
class Player {
 public:
  explicit Player(std::uint64_t seed) : rng_(seed) {}
  virtual ~Player() = default;
  // Finds the controls and timers the player watches, once, before its
  // first look at this machine.
  void attach(Machine& m, const Hands& hands);
  virtual void act(Machine& m, Hands& hands) = 0;

 protected:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  // The common rest of a player's turn: message boxes answered, the bank
  // turned into credits when it runs low, a new game when nothing is left.
  bool housekeeping(Machine& m, Hands& hands);
  // Reel Skill's stops: hold 1 stops the running reel 1, hold 3 reel 3.
  // True when a stage waits for its stop (pressed when `now` says so).
  bool reel_skill(Machine& m, Hands& hands, bool now);
  std::mt19937_64 rng_;
  struct Buttons {
    Button start, stopper, transfer, hold[3];
    // The feature board's.
    Button collect, cashbutton, featurebutton, stopfeature, startbutton, exchangebutton, hibutton,
        lobutton;
  } buttons_;

 private:
  const Timer* reelskill_ = nullptr;
  const Timer* reelskill2_ = nullptr;
};

// "start-only", "sensible" or "random"; null for any other name.
std::unique_ptr<Player> make_player(std::string_view name, std::uint64_t seed);
const std::vector<std::string>& player_names();

}  // namespace vx::sim
