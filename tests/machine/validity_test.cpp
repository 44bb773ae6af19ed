// The machine's tables against what they name, each checked in one pass over
// a freshly built machine: a name that reaches nothing fails here rather than
// doing nothing in the middle of a play.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "machine/core/machine.h"
#include "machine/core/saved_items.h"
#include "machine/engine/sound.h"
#include "machine/presentation/menus.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Works in both directions: a link on the awaited list must not be found, and a link off the list
// must be. The list therefore cannot keep a name once its timer exists.
TEST(Validity, EveryTimerARuleHoldsExistsOrIsOnTheAwaitedList) {
  Machine m;
  std::set<std::string> awaited;
  for (const TimerLink* link : m.awaited.all()) {
    EXPECT_TRUE(awaited.insert(link->name()).second) << link->name() << " is listed twice";
  }
  // Without this an empty scheduler would pass, as the loop below would check nothing.
  ASSERT_FALSE(m.scheduler.links().empty());
  for (const TimerLink* link : m.scheduler.links()) {
    if (awaited.count(link->name()))
      EXPECT_FALSE(link->found()) << link->name()
                                  << " is added by its room now: take it off the awaited list";
    else
      EXPECT_TRUE(link->found()) << link->name()
                                 << " is held by a rule but no room adds it; list it as awaited "
                                    "if its room is not built yet";
  }
}

TEST(Validity, EveryEffectAndTheTuneHaveAGeneratedFile) {
  const fs::path sounds = VAULTREX_TEST_SOUNDS_DIR;
  for (std::string_view file : kEffectFiles)
    EXPECT_TRUE(fs::is_regular_file(sounds / file)) << file << " is not made by the build";
  // The tune has a constant of its own and is checked apart from the effects.
  EXPECT_TRUE(fs::is_regular_file(sounds / kTuneFile));
}

TEST(Validity, EveryEffectNamesOneFile) {
  std::set<std::string_view> files(kEffectFiles.begin(), kEffectFiles.end());
  EXPECT_EQ(files.size(), kEffectFiles.size()) << "an effect is listed twice";
  // An effect's index must equal its place in the list, so a name that is looked up leads back to
  // the same entry.
  for (std::size_t i = 0; i < kEffectFiles.size(); ++i)
    EXPECT_EQ(Effect(std::string(kEffectFiles[i])).index(), i);
  EXPECT_THROW(Effect("nosuch.wav"), std::logic_error);
}

TEST(Validity, EveryNameTheSavedItemsAndTheMenusUseExists) {
  Machine m;
  GameFile game;
  ScoreFile scores;
  // Counted so that a walk which visits no items fails instead of passing unnoticed.
  int items = 0;
  for_each_saved_item(m, game, scores, [&](const std::string& name, auto&, auto&) {
    ++items;
    EXPECT_TRUE(m.names.has(name)) << name;
  });
  EXPECT_GT(items, 0);
  for (int colour = 1; colour <= 6; ++colour) {
    const char* item = led_menu_item(colour);
    // Asserted because the pointer is handed to the menu lookup on the next line.
    ASSERT_NE(item, nullptr) << colour;
    EXPECT_NE(m.menus.item(item), nullptr) << item;
  }
}

}  // namespace
}  // namespace vx
