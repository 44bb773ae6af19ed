#include "machine/core/meters.h"

#include <functional>
#include <limits>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;
using MetersTest = MachineFixture;

TEST_F(MetersTest, TheHopperFillsToItsLimitThenTheCashBoxTakesTheCoin) {
  m.hopper = 124.75f;
  b.meters.stake_split();
  EXPECT_FLOAT_EQ(m.hopper, 125);
  EXPECT_FLOAT_EQ(m.cash_box, 0);
  b.meters.stake_split();
  EXPECT_FLOAT_EQ(m.hopper, 125);
  EXPECT_FLOAT_EQ(m.cash_box, 0.25f);
  EXPECT_EQ(b.displayline.caption, " 0.00                  18");
}

TEST_F(MetersTest, PayoutPercentNeedsMoneyInAndKeepsItsValueOtherwise) {
  m.payout_pct = 55;
  m.money_in = 0;
  b.meters.update_payout_pct();
  EXPECT_FLOAT_EQ(m.payout_pct, 55);
  m.money_in = 100;
  m.money_out = 80;
  b.meters.count_play();
  EXPECT_FLOAT_EQ(m.money_in, 100.25f);
  EXPECT_EQ(m.payout_pct, static_cast<float>(80.0 / 100.25 * 100.0));
}

// Meters from a file may be anything a float holds. Wherever the percentage
// is recomputed it stays a number the bands can rank: it keeps its value
// while money_in is 0 or less, and a quotient past the largest single is
// held there.
TEST_F(MetersTest, ThePercentageStaysARankableNumberWhateverTheMetersHold) {
  constexpr float kMax = std::numeric_limits<float>::max();
  struct Case {
    float money_in, money_out;
    float after_count, after_update, after_step;  // 55 is the value before
  } cases[] = {
      {-0.25f, 80, 55, 55, 55},  // the count takes money_in to 0
      {-10, 80, 55, 55, 55},
      {1e-38f, 80, 32000, kMax, kMax},
      {1, 3.4e38f, kMax, kMax, kMax},
      {1e-38f, -80, -32000, 55, -kMax},
      {0, 0, 0, 55, 55},
  };
  const std::function<void()> paths[] = {
      [&] { b.meters.count_play(); },
      [&] { b.meters.update_payout_pct(); },
      [&] {  // one paying tick of a win-to-bank count
        m.win = 0.4f;
        b.bank.count_step = 10;
        b.bank.wintobank.enable();
        advance(60);
      },
  };
  for (const Case& c : cases) {
    const float want[] = {c.after_count, c.after_update, c.after_step};
    for (int path = 0; path < 3; ++path) {
      SCOPED_TRACE(::testing::Message() << "money_in " << c.money_in << ", money_out "
                                        << c.money_out << ", path " << path);
      b.bank.wintobank.disable();
      m.money_in = c.money_in;
      m.money_out = c.money_out;
      m.payout_pct = 55;
      paths[path]();
      EXPECT_EQ(m.payout_pct, want[path]);
    }
  }
}

TEST_F(MetersTest, NewGameAsksOnlyWhenThereIsSomethingToLose) {
  b.credits = 0;
  m.bank = 0;
  m.menu("newgame");
  EXPECT_FALSE(m.dialogs.is_open());
  EXPECT_FLOAT_EQ(b.credits, 20);

  b.credits = 3;
  m.bank = 2;
  m.reel_pos[0] = 7;
  m.menu("newgame");
  ASSERT_TRUE(m.dialogs.is_open());
  EXPECT_EQ(m.dialogs.title(), "Begin New Game");
  EXPECT_EQ(m.dialogs.text(), "Are you sure?");
  m.answer(Answer::No);
  EXPECT_FLOAT_EQ(b.credits, 3);
  m.menu("newgame");
  m.answer(Answer::Yes);
  EXPECT_FLOAT_EQ(b.credits, 20);
  EXPECT_FLOAT_EQ(m.bank, 0);
  EXPECT_EQ(m.reel_pos[0], 7) << "a new game leaves the reels";
  EXPECT_TRUE(b.start.enabled);
  EXPECT_TRUE(b.flash.butflash.enabled());
}

}  // namespace
}  // namespace vx
