#include "machine/core/meters.h"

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
