// The desktop's half of the validity check, in one pass over the machine's
// windows: every control of every window the program shows has a place on
// it, and every picture a control shows in sessions of each of the
// simulator's players is in the picture store.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "desktop/window_view.h"
#include "machine/core/machine.h"
#include "qt_test_environment.h"
#include "tools/sim/simulation.h"

namespace vxd {
namespace {

class DesktopValidity : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!store_) store_ = new PictureStore(1.0);
  }
  static PictureStore& store() { return *store_; }

 private:
  static PictureStore* store_;
};
PictureStore* DesktopValidity::store_ = nullptr;

TEST_F(DesktopValidity, EveryControlOfEveryShownWindowHasAPlacement) {
  vx::Machine machine;
  std::ostringstream recording;
  QtDriver driver(machine, &recording);
  Desktop desktop(machine, driver, store());
  ASSERT_NE(desktop.view_of(machine.main.window), nullptr);
  ASSERT_NE(desktop.view_of(machine.feature.window), nullptr);
  for (const vx::Window* w : machine.windows()) {
    if (const WindowView* view = desktop.view_of(*w)) {
      EXPECT_EQ(view->unplaced_controls(), std::vector<std::string>{}) << w->name;
    }
  }
}

// Pictures change inside ticks (a lamp flash, a spin frame, a nudge count),
// so every control is looked at after every tick of the sessions.
TEST_F(DesktopValidity, EveryPictureAControlShowsInTheSimulatorsSessionsIsInTheStore) {
  std::set<std::string> shown;
  for (const char* player : {"start-only", "sensible", "random"}) {
    std::vector<const std::string*> last;
    vx::sim::RunConfig config;
    config.player = player;
    config.plays = 20000;
    config.machine_seed = 20261219;
    config.player_seed = 20261219;
    config.after_step = [&](vx::Machine& m) {
      std::size_t i = 0;
      for (const vx::Window* w : m.windows()) {
        for (const vx::Control* c : w->controls) {
          // A picture name is one stored text, so a changed face is a changed address.
          const std::string* face = &c->picture.text();
          if (i == last.size()) last.push_back(nullptr);
          if (last[i] != face) {
            last[i] = face;
            if (!face->empty()) shown.insert(*face);
          }
          ++i;
        }
      }
    };
    // A rule the simulator finds broken is its own tests' business; the
    // pictures shown up to that moment still count here.
    try {
      vx::sim::run(config);
    } catch (const vx::sim::BrokenRule& broken) {
      std::fprintf(stderr, "%s player stopped at play %llu: %s\n", player,
                   static_cast<unsigned long long>(broken.play), broken.what());
    }
  }
  for (const char* seen : {"effect1", "holdpiclight", "nudge12", "boxlight1", "title2"})
    EXPECT_TRUE(shown.count(seen)) << "the sessions never showed " << seen;
  for (const std::string& picture : shown) EXPECT_TRUE(store().has(picture)) << picture;
}

}  // namespace
}  // namespace vxd
