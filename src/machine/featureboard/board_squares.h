#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Timer;
class NameTable;
class FeatureBoard;

// What landing on each square of the ring does: the adds, the extra life, the bombs, the boost
// throw, the electric shock and game over.
class BoardSquares {
 public:
  explicit BoardSquares(Machine& m);
  void expose(NameTable& names);

  // The light has arrived on board_pos: the square acts.
  void land_on_square();
  // The mystery squares: the electric shock begins.
  void start_mystery();
  // Lights the next bomb still dark; the third leads into the jackpot.
  void win_next_bomb();
  // The stop button while the shock runs: the highlighted outcome happens.
  void stop_shock();

  // The player holds an extra life exactly while its sign shows.
  bool extra_life_held() const;
  // The shock offers an extra life only to a player without one, and only
  // while the machine is paying below 85%.
  bool extra_life_offered() const;
  // The third bomb is won and its intro runs: nothing may re-enable the
  // player's buttons until the jackpot takes over.
  bool bomb_intro_running() const;
  // The landing led into a sequence that takes the four buttons away itself:
  // a game over, saved or not, the bomb intro, the boost, a stop's intro, the
  // jackpot. Offering them in the moment before would let a press start a
  // second sequence beside it (the cash taken under a running skill stop).
  bool landing_keeps_buttons_off() const;
  // Something besides the saved sequence is playing on the board: a throw,
  // an add, the shock, a board feature or its intro, a prize being played
  // out.
  bool other_play_under_way() const;

  Timer& start_boost;
  Timer& savedbyextra;
  Timer& start_bombfeature;
  Timer& start_shock;
  Timer& shock_timer;
  Timer& shock_trueskill;

 private:
  void add_cash(int rungs);
  void add_features(int rungs);
  void add_shots(int shots);
  void game_over_square(bool spends_award);
  void game_lost();
  void show_outcome(bool sequential);

  void boost_tick();
  void saved_tick();
  void bomb_tick();
  void shock_intro_tick();
  void random_run_tick();
  void sequential_run_tick();

  FeatureBoard& board() const;
  Machine& m_;
};

}  // namespace vx
