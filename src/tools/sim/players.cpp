/*
 * Plays the machine by looking at its state and sending inputs, with three ways of choosing them.
 * Every input passes through Hands, which writes the waiting time and the input to the script if
 * there is one, hands it to the machine and then updates the counts. A player must be attached
 * before its first act, because its buttons hold null pointers until then. Each act begins with
 * housekeeping and ends the turn when that has given an input; after that the feature board, when
 * visible, takes over from the main board.
 */
#include "tools/sim/players.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "machine/core/reels.h"
#include "machine/core/win_line.h"

namespace vx::sim {

// With last_ at 1000 and the clock at 1250 this writes "advance 250"; when no time has passed it
// writes nothing, so inputs at the same instant follow each other directly in the script.
void Hands::stamp() {
  if (!script_) return;
  const Millis now = m_.scheduler.now();
  if (now > last_) *script_ << "advance " << now - last_ << "\n";
  last_ = now;
}

// An input may itself move the clock (a one-second wait inside its
// handler); the script's next wait counts from after it, as a replay's does.
void Hands::settled() { last_ = m_.scheduler.now(); }

// The stopper is looked up through m_, so m_ has to be initialised first. A machine without a
// stopper makes the constructor throw.
Hands::Hands(Machine& m) : m_(m), stopper_(button("stopper").control) {}

Button Hands::button(const std::string& name) const {
  // Found as a press by this name finds it, so the two can never differ.
  Control* c = m_.find_control(name);
  // A control does not say which window holds it, so the windows' lists are searched for the same
  // pointer. A control that is in no window's list ends in the same exception as an unknown name.
  if (c)
    for (Window* w : m_.windows())
      if (std::find(w->controls.begin(), w->controls.end(), c) != w->controls.end())
        return {w, c, name};
  throw std::invalid_argument("the machine has no control '" + name + "'");
}

// Reads the bonus state and the credits before the press, since the press may change them, and
// compares afterwards. Credits going from 5 to 4 add one paid play; a drop of several credits in
// one press still adds just one, and a rise adds none.
template <typename Press>
bool Hands::counted(bool stopper, Press press) {
  MainBoard& b = m_.main;
  const bool bonus = stopper && b.stopper.bonus_timer.enabled();
  const int kind = b.stopper.bonus_kind;
  const float credits = b.credits;
  const bool done = press();
  settled();
  // The range test keeps the index inside bonus_taken, whose slot 0 stays unused.
  if (done && bonus && kind >= 1 && kind <= 11) ++bonus_taken[kind];
  if (b.credits < credits) ++paid_plays;
  return done;
}

// The script gets the wait first and the press second, both before the machine acts, so a replay
// meets them in the same order. The line is written whether or not the press is accepted.
bool Hands::press(const Button& button) {
  stamp();
  if (script_) *script_ << "press " << button.name << "\n";
  // Here the stopper is known by its pointer, which spares a string comparison on each press; the
  // overload taking a name compares the name instead.
  return counted(button.control == stopper_,
                 [&] { return m_.press(*button.window, *button.control); });
}

bool Hands::press(const std::string& control) {
  stamp();
  if (script_) *script_ << "press " << control << "\n";
  return counted(control == "stopper", [&] { return m_.press(control); });
}

// A key can start a play as well as a button can, so the credits are compared here too.
void Hands::key(int code, const char* name) {
  stamp();
  if (script_) *script_ << "key " << name << "\n";
  const float credits = m_.main.credits;
  m_.key(code);
  settled();
  if (m_.main.credits < credits) ++paid_plays;
}

void Hands::menu(const std::string& item) {
  stamp();
  if (script_) *script_ << "menu " << item << "\n";
  m_.menu(item);
  settled();
}

void Hands::answer(Answer a) {
  stamp();
  if (script_)
    *script_ << "answer " << (a == Answer::Yes ? "yes" : a == Answer::No ? "no" : "ok") << "\n";
  m_.answer(a);
}

// A missing control throws out of Hands::button, so a machine that lacks one fails here and not in
// the middle of a run. The timers may be null, which reel_skill checks. The pointers belong to
// this machine, so another machine needs another attach.
void Player::attach(Machine& m, const Hands& hands) {
  Buttons& k = buttons_;
  k.start = hands.button("start");
  k.stopper = hands.button("stopper");
  k.transfer = hands.button("transfer");
  // The script names count from 1 and the array from 0: "hold1" goes to hold[0].
  for (int n = 1; n <= 3; ++n) k.hold[n - 1] = hands.button("hold" + std::to_string(n));
  k.collect = hands.button("feature.collect");
  k.cashbutton = hands.button("feature.cashbutton");
  k.featurebutton = hands.button("feature.featurebutton");
  k.stopfeature = hands.button("feature.stopfeature");
  k.startbutton = hands.button("feature.startbutton");
  k.exchangebutton = hands.button("feature.exchangebutton");
  k.hibutton = hands.button("feature.hibutton");
  k.lobutton = hands.button("feature.lobutton");
  reelskill_ = m.scheduler.find("reelskill");
  reelskill2_ = m.scheduler.find("reelskill2");
}

// True means an input was given and the turn is over. An open message box comes before everything
// else; with the feature board visible, the bank and a new game are left alone.
bool Player::housekeeping(Machine& m, Hands& hands) {
  MainBoard& b = m.main;
  if (m.dialogs.is_open()) {
    hands.answer(m.dialogs.current()->buttons == MessageBox::Buttons::YesOrNo ? Answer::Yes
                                                                              : Answer::Ok);
    return true;
  }
  if (m.feature.window.visible) return false;
  // With 2.00 in the bank and 0.40 in credits this presses transfer. While the banktocredits timer
  // runs the press is held back, since money is already on its way.
  if (m.bank >= 1.0f && b.credits < 1.0f && b.transfer.enabled && !b.bank.banktocredits.enabled()) {
    hands.press(buttons_.transfer);
    return true;
  }
  // Low credits and a low bank are not enough to give up: a win, a running play or a running
  // transfer could still bring money, so all of them must be over first.
  if (b.credits < 1.0f && m.bank < 1.0f && m.win == 0.0f && !b.play_running() &&
      !b.bank.banktocredits.enabled() && !b.bank.wintobank.enabled()) {
    hands.menu("newgame");
    return true;
  }
  return false;
}

// With now false nothing is pressed and the result only tells that a stop is waiting. Sensible
// uses this to time its wait before it calls again with now true.
bool Player::reel_skill(Machine& m, Hands& hands, bool now) {
  const MainBoard& b = m.main;
  // The hold lamps first: they are lit far less often than a look comes.
  if (b.hold1.enabled && reelskill_ && reelskill_->enabled()) {
    if (now) hands.press(buttons_.hold[0]);
    return true;
  }
  if (b.hold3.enabled && reelskill2_ && reelskill2_->enabled()) {
    if (now) hands.press(buttons_.hold[2]);
    return true;
  }
  return false;
}

namespace {

// The line that nudging reel n one step down would show pays.
bool nudge_wins(const Machine& m, int n) {
  Symbol line[3] = {m.line_symbol[0], m.line_symbol[1], m.line_symbol[2]};
  // One step down is the next lower of the positions 1 to 16: from 5 it is 4, and from 1 it is 0,
  // which wraps to 16.
  int v = m.reel_pos[n - 1] - 1;
  if (v < 1 || v > 16) v = 16;
  line[n - 1] = kStrip[static_cast<std::size_t>(v)].symbol;
  return prize_for_line(line[0], line[1], line[2]).has_value();
}

// Presses start when it is lit, takes everything it is handed at once and
// collects at once.
class StartOnly final : public Player {
 public:
  using Player::Player;
  void act(Machine& m, Hands& hands) override {
    if (housekeeping(m, hands)) return;
    MainBoard& b = m.main;
    FeatureBoard& f = m.feature;
    const Buttons& k = buttons_;
    if (f.window.visible) {
      // The order of the list is the order of preference: with both collect and startbutton lit,
      // collect is pressed.
      for (const Button* button : {&k.collect, &k.cashbutton, &k.stopfeature, &k.startbutton})
        if (button->lit()) {
          hands.press(*button);
          return;
        }
      return;
    }
    if (reel_skill(m, hands, true)) return;
    if (b.stopper_button.enabled) {
      hands.press(k.stopper);
    } else if (b.nudges.nudges > 0 && b.hold1.enabled) {
      // Uses up nudges on reel 1 without looking at what the line would pay.
      hands.press(k.hold[0]);
    } else if (b.start.enabled && b.credits >= 1.0f && !b.play_running()) {
      hands.press(k.start);
    }
  }
};

// Holds a pair when holds are offered, nudges onto a win when one nudge
// makes one, stops the bonus ladder after a random wait, calls higher on a
// low dice and lower on a high one, collects at £4 or more and takes what
// the exchange and the board offer.
class Sensible final : public Player {
 public:
  using Player::Player;
  void act(Machine& m, Hands& hands) override {
    if (housekeeping(m, hands)) return;
    if (m.feature.window.visible) {
      board(m, hands);
      return;
    }
    // The board has closed, so the next visit may collect again.
    collected_ = false;
    MainBoard& b = m.main;
    if (reel_skill(m, hands, false)) {
      if (waited(m)) reel_skill(m, hands, true);
      return;
    }
    if (b.stopper_button.enabled) {
      if (waited(m)) hands.press(buttons_.stopper);
      return;
    }
    // Nothing waits for a stop now, so an unfinished wait is dropped; otherwise the next stop
    // would inherit an old time and be pressed too early.
    wait_.reset();
    if (b.nudges.nudges > 0 && b.hold1.enabled) {
      for (int n = 1; n <= 3; ++n)
        if (nudge_wins(m, n)) {
          hands.press(buttons_.hold[n - 1]);
          return;
        }
      // No single nudge wins, so a reel is chosen at random; pick(3) gives 0 to 2, which indexes
      // hold directly.
      hands.press(buttons_.hold[pick(3)]);
      return;
    }
    // Requiring that nothing is held yet keeps a later look from pressing the same holds again.
    // Pairs are tried as 1-2, 1-3 and 2-3, and the first that agrees is held with two presses in
    // one turn. Without a pair the code goes on to start.
    if (b.holds.hold_offer == "yes" && b.hold1.enabled && b.holds.held_count() == 0) {
      for (int i = 1; i <= 3; ++i)
        for (int j = i + 1; j <= 3; ++j)
          if (symbols_agree(m.line_symbol[i - 1], m.line_symbol[j - 1])) {
            hands.press(buttons_.hold[i - 1]);
            hands.press(buttons_.hold[j - 1]);
            return;
          }
    }
    if (b.start.enabled && b.credits >= 1.0f && !b.play_running()) hands.press(buttons_.start);
  }

 private:
  // A wait of up to three seconds drawn when the moment to press first comes.
  bool waited(const Machine& m) {
    // pick(150) gives 0 to 149, so the wait is 0 to 2980 ms in steps of 20. At time 5000 a draw of
    // 40 sets 5800, and looks before then return false. The time is cleared once reached, so the
    // next stop draws its own.
    if (!wait_) wait_ = m.scheduler.now() + 20 * pick(150);
    if (m.scheduler.now() < *wait_) return false;
    wait_.reset();
    return true;
  }

  void board(Machine& m, Hands& hands) {
    const FeatureBoard& f = m.feature;
    const Buttons& k = buttons_;
    if (k.stopfeature.lit()) {
      if (waited(m)) hands.press(k.stopfeature);
      return;
    }
    // Once the win is collected the visit is over, whatever is still lit.
    if (collected_) return;
    // In this mode a win of 4 or more is collected before the exchange is considered, and the
    // exchange before the dice. A dice of 3 or less asks for hibutton and 4 or more for lobutton;
    // if the one wanted is not lit, this turn gives no input.
    if (m.board_mode == "hilo") {
      if (k.collect.lit() && m.win >= 4.0f) {
        hands.press(k.collect);
        collected_ = true;
      } else if (k.exchangebutton.lit()) {
        hands.press(k.exchangebutton);
      } else if (f.dice <= 3 && k.hibutton.lit()) {
        hands.press(k.hibutton);
      } else if (f.dice >= 4 && k.lobutton.lit()) {
        hands.press(k.lobutton);
      }
      return;
    }
    if (k.collect.lit()) {
      hands.press(k.collect);
      collected_ = true;
    } else if (k.cashbutton.lit() && FeatureBoard::cash_value(f.cash_level) >= 4.0f) {
      hands.press(k.cashbutton);
      collected_ = true;
    } else if (k.featurebutton.lit() && f.feature_level >= 4) {
      hands.press(k.featurebutton);
      collected_ = true;
    } else if (k.startbutton.lit()) {
      hands.press(k.startbutton);
    }
  }

  std::optional<Millis> wait_;
  bool collected_ = false;
};

// Presses any lit button or key at random moments, as a curious player would.
class Random final : public Player {
 public:
  using Player::Player;
  void act(Machine& m, Hands& hands) override {
    if (housekeeping(m, hands)) return;
    // The next moment lies 0 to 1990 ms ahead in steps of 10. It is cleared when reached, so each
    // action is followed by a fresh draw.
    if (!next_) next_ = m.scheduler.now() + 10 * pick(200);
    if (m.scheduler.now() < *next_) return;
    next_.reset();
    // Of the rolls 0 to 99, 0 to 14 press a key, 15 and 16 choose a menu item, and the other 83
    // press a lit button.
    const int roll = pick(100);
    if (roll < 15) {
      static constexpr std::pair<int, const char*> kKeys[] = {
          {32, "space"}, {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {67, "c"}, {96, "kp0"}};
      const auto& [code, name] = kKeys[pick(static_cast<int>(std::size(kKeys)))];
      hands.key(code, name);
      return;
    }
    if (roll < 17) {
      static constexpr const char* kItems[] = {"freelspin", "sreelspin", "rreelspin",
                                               "soundoff",  "soundon",   "insertcoinmenu"};
      const char* item = kItems[pick(static_cast<int>(std::size(kItems)))];
      if (m.menus.item(item)) hands.menu(item);
      return;
    }
    // Gathered anew each time because lamps change between looks. The window's prefix is added so
    // that the name can be looked up as a script would write it.
    std::vector<std::string> lit;
    for (Window* w : m.windows()) {
      if (!w->loaded || !w->visible || !w->input) continue;
      for (const Control* c : w->controls)
        if (c->kind == ControlKind::LampButton && c->enabled && c->visible)
          lit.push_back(w->prefix() + c->name);
    }
    // The empty check is needed: pick(0) would divide by zero.
    if (!lit.empty())
      hands.press(lit[static_cast<std::size_t>(pick(static_cast<int>(lit.size())))]);
  }

 private:
  std::optional<Millis> next_;
};

}  // namespace

const std::vector<std::string>& player_names() {
  static const std::vector<std::string> names = {"start-only", "sensible", "random"};
  return names;
}

// These names must match player_names. The seed fixes the player's sequence of picks.
std::unique_ptr<Player> make_player(std::string_view name, std::uint64_t seed) {
  if (name == "start-only") return std::make_unique<StartOnly>(seed);
  if (name == "sensible") return std::make_unique<Sensible>(seed);
  if (name == "random") return std::make_unique<Random>(seed);
  return nullptr;
}

}  // namespace vx::sim
