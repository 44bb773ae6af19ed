#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class Machine;
class Timer;
struct GameFile;
struct ScoreFile;

// The order the machine comes up and goes down in: the splash window reads
// the files and opens the tune, hands over to the main board on its 35th
// tick, and the shutdown saves everything before the application ends.
class Startup {
 public:
  explicit Startup(Machine& m);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;
  void splash_load();
  void startup_step();
  void main_load();
  void exit_game();
  // Writes hscore.dat from the table as it stands.
  void save_scores();
  // Enters the qualifying final_score under a name with no window to ask
  // for one, and saves the table: for a way out that cannot wait for the
  // player.
  void record_score(const std::string& name);
  // The shutdown's saving steps when the session ends under the machine (a
  // signal, the session manager, a lost display): nothing waits for the
  // player, so a qualifying bank goes into the table under an empty name.
  void end_session();
  // game.dat as the machine stands; done after every completed play and
  // count, so a crash costs at most the play under way.
  void save_game();

  std::int16_t splash_ticks = 0;
  Timer& timer1;

 private:
  void splash_tick();
  void begin_shutdown();
  bool bank_qualifies() const;
  void hand_over_bank();
  void save_files();
  // The machine's saved items as each file holds them.
  const GameFile& game_state();
  ScoreFile score_state();
  Machine& m_;
  // game.dat's record, kept between saves so that its texts need not be
  // made again for every play.
  std::unique_ptr<GameFile> saved_game_;
};

}  // namespace vx
