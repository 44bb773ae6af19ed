// Every saved item, each given a value other than its default, is loaded
// into the machine, named, recorded so that a replay starts from it, and
// saved back unchanged.
#include "machine/core/saved_items.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "desktop/session_driver.h"
#include "machine/engine/storage.h"
#include "tools/script/script_runner.h"

namespace vxd {
namespace {

// Hands out the files it was given and keeps what is saved.
class MemoryStorage final : public vx::Storage {
 public:
  vx::GameFile game, saved_game;
  vx::ScoreFile scores, saved_scores;
  vx::GameFile load_game() override { return game; }
  bool save_game(const vx::GameFile& g) override {
    saved_game = g;
    return true;
  }
  vx::ScoreFile load_scores() override { return scores; }
  bool save_scores(const vx::ScoreFile& s) override {
    saved_scores = s;
    return true;
  }
};

// A value of the item's own kind that is not `v`.
float changed(float v) { return v + 1.75f; }
std::int16_t changed(std::int16_t v) { return static_cast<std::int16_t>(v + 2); }
std::string changed(const std::string& v) {
  static const std::map<std::string, std::string> kOtherWord = {
      {"on", "off"}, {"yes", "no"}, {"gbp", "usd"}};
  const auto it = kOtherWord.find(v);
  return it != kOtherWord.end() ? it->second : v + "Z";
}

TEST(SavedItems, EveryItemIsLoadedNamedRecordedAndSavedFromTheOneList) {
  vx::Machine defaults;
  MemoryStorage storage;
  std::map<std::string, std::string> default_text;
  vx::for_each_saved_item(defaults, storage.game, storage.scores,
                          [&](const std::string& name, auto&, auto& in_file) {
                            default_text[name] = *defaults.names.get(name);
                            in_file = changed(in_file);
                          });
  ASSERT_EQ(default_text.size(), 36u) << "16 items of game.dat and 20 of hscore.dat";

  vx::MachineServices services;
  services.storage = &storage;
  vx::Machine machine(services);
  vx::Millis now = 0;
  std::ostringstream script;
  SessionDriver driver(
      machine, [&] { return now; }, &script);
  driver.start(77);
  now = 1000;
  driver.finish();

  std::istringstream replay(script.str());
  std::ostringstream out, err;
  vx::ScriptRunner runner(out, err, {});
  ASSERT_EQ(runner.run(replay), 0) << err.str() << "\n" << script.str();
  for (const auto& [name, before] : default_text) {
    const std::string loaded = *machine.names.get(name);
    EXPECT_NE(loaded, before) << name << " was not loaded from its file";
    EXPECT_EQ(*runner.machine().names.get(name), loaded) << name << " was not recorded";
  }

  machine.close_main();
  EXPECT_EQ(storage.saved_game, storage.game);
  EXPECT_EQ(storage.saved_scores, storage.scores);
}

}  // namespace
}  // namespace vxd
