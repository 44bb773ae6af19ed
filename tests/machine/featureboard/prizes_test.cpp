#include "machine/featureboard/board_fixture.h"

namespace vx {
namespace {

using testing::BoardFixture;
using PrizesTest = BoardFixture;

constexpr const char* kContinue = "    CONTINUE OR COLLECT";

// Adding rungs: a light runs down from the top once per rung, each run stops
// one rung above the level and costs 10 - level ticks of 50 ms, every run
// starts with the add sound, and the end offers the four buttons again.
TEST_F(PrizesTest, ACashAddRunsDownFromTheTopOncePerRung) {
  struct Case {
    int level, steps;
    int ticks;  // to the tick that ends the add
    const char* rungs;
  } const kCases[] = {{1, 2, 9 + 8 + 1, "###......."},
                      {1, 1, 9 + 1, "##........"},
                      {6, 3, 4 + 3 + 2 + 1, "#########."}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " + " << c.steps);
    if (f.window.loaded) f.unload();
    open_dice_game();
    f.cash_level = static_cast<std::int16_t>(c.level);
    f.cash_ladder_dark();
    f.light_cash_ladder();
    f.play_buttons_off();
    f.cashadd_pos = 10;
    f.cashadd_steps = static_cast<std::int16_t>(c.steps);
    f.prizes.cashadd.enable();
    advance(50L * (c.ticks - 1));
    EXPECT_TRUE(f.prizes.cashadd.enabled());
    EXPECT_EQ(play_buttons(), "0000");
    advance(50);
    EXPECT_FALSE(f.prizes.cashadd.enabled());
    EXPECT_EQ(f.cash_level, c.level + c.steps);
    EXPECT_EQ(cash_rungs(), c.rungs);
    EXPECT_EQ(line(), kContinue);
    EXPECT_EQ(play_buttons(), "1111");
    EXPECT_EQ(count(sounds(), "add.wav"), c.steps);
  }
}

// The first run of two cash rungs from level 1: m10 down to m160, each rung
// lit as the light passes and the one above put out.
TEST_F(PrizesTest, TheRunningLightLeavesOnlyTheLevelLit) {
  open_dice_game();
  f.cashadd_pos = 10;
  f.cashadd_steps = 2;
  f.prizes.cashadd.enable();
  std::vector<std::string> seen;
  for (int tick = 0; tick < 10; ++tick) {
    advance(50);
    seen.push_back(cash_rungs());
  }
  EXPECT_EQ(seen[0], "#........#");
  EXPECT_EQ(seen[1], "#.......#.");
  EXPECT_EQ(seen[8], "##........");  // m160 reached: level 2, back to the top
  EXPECT_EQ(seen[9], "##.......#");
  EXPECT_EQ(f.cash_level, 2);
}

// A level of 9 plus one rung is the jackpot, on either ladder.
TEST_F(PrizesTest, AnAddToTheTenthRungIsTheJackpot) {
  for (bool cash : {true, false}) {
    SCOPED_TRACE(cash ? "cash" : "features");
    if (f.window.loaded) f.unload();
    open_dice_game();
    (cash ? f.cash_level : f.feature_level) = 9;
    (cash ? f.cashadd_pos : f.featureadd_pos) = 10;
    (cash ? f.cashadd_steps : f.featureadd_steps) = 1;
    (cash ? f.prizes.cashadd : f.prizes.featureadd).enable();
    advance(50);
    EXPECT_EQ(cash ? f.cash_level : f.feature_level, 10);
    EXPECT_EQ(m.win, 15.0f);
    EXPECT_EQ(m.award, "jackpot");
    EXPECT_TRUE(f.exit.flashing_lights.enabled());
    EXPECT_FALSE(f.prizes.cashadd.enabled() || f.prizes.featureadd.enabled());
  }
}

// One ladder's jackpot stops the other ladder's add where it stands; ten
// shots end an add as if it were done, and the player goes on.
TEST_F(PrizesTest, AnAddStopsWhenTheOtherLadderOrTheShotsReachTen) {
  open_dice_game();
  f.featureadd_pos = 10;
  f.featureadd_steps = 2;
  f.cash_level = 10;
  f.prizes.featureadd.enable();
  advance(50);
  EXPECT_FALSE(f.prizes.featureadd.enabled());
  EXPECT_EQ(f.feature_level, 1);
  EXPECT_EQ(play_buttons(), "1111") << "as the opening run left them";

  f.cash_level = 3;
  f.play_buttons_off();
  f.shot_count = 10;
  f.featureadd_pos = 10;
  f.featureadd_steps = 2;
  f.prizes.featureadd.enable();
  advance(50);
  EXPECT_FALSE(f.prizes.featureadd.enabled());
  EXPECT_EQ(line(), kContinue);
  EXPECT_EQ(play_buttons(), "1111");
}

TEST_F(PrizesTest, ShotsAreAddedOneATickAndShownInTheBox) {
  open_dice_game();
  f.shotadd_steps = 2;
  f.prizes.shotadd.enable();
  advance(150);
  EXPECT_EQ(f.shot_count, 2);
  EXPECT_EQ(f.shotbox.caption, "  2");
  EXPECT_TRUE(f.prizes.shotadd.enabled());
  advance(150);
  EXPECT_EQ(f.shot_count, 3);
  EXPECT_EQ(f.shotbox.caption, "  3");
  EXPECT_FALSE(f.prizes.shotadd.enabled());
  EXPECT_EQ(line(), kContinue);
  EXPECT_EQ(count(sounds(), "add.wav"), 2);
}

// The first right call offers the exchange: the squares flash with it, and
// exchanging at the gamble's rung opens the dice game with the cash ladder
// lit up to that rung, one shot and the features ladder at Seven Spinner.
TEST_F(PrizesTest, ExchangingOpensTheDiceGameAtTheGamblesRung) {
  open_gamble(3.00f, 2);
  f.shot_count = 4;
  f.feature_level = 3;
  EXPECT_FALSE(f.exchangebutton.enabled);
  call(true, 4);
  EXPECT_EQ(m.win, 3.00f);  // the climb is under way
  for (int i = 0; i < 20 && f.dice_game.cashwin_effect.enabled(); ++i) advance(20);
  ASSERT_EQ(m.win, 3.60f);
  ASSERT_TRUE(f.exchangebutton.enabled);
  EXPECT_TRUE(f.prizes.exchange_timer.enabled());
  const std::string before = squares();
  advance(50);
  EXPECT_NE(squares(), before);
  sounds();

  ASSERT_TRUE(m.press("feature.exchangebutton"));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound exchange.wav"}));
  EXPECT_EQ(m.board_mode, "feature");
  EXPECT_EQ(m.win, 3.60f);
  EXPECT_EQ(cash_rungs(), "#####.....");
  EXPECT_EQ(feature_rungs(), "#.........");
  EXPECT_EQ(f.shot_count, 1);
  EXPECT_EQ(f.board_pos, 1);
  EXPECT_EQ(line(), "   * ENTERING FEATURE *");
  EXPECT_FALSE(f.exchangebutton.visible);
  EXPECT_TRUE(f.stopfeature.visible);
  EXPECT_FALSE(f.collect.enabled);
  EXPECT_FALSE(f.hibutton.enabled || f.lobutton.enabled);
  EXPECT_FALSE(f.dice_game.hitimer.enabled() || f.dice_game.win_timer.enabled());
  EXPECT_FALSE(f.prizes.exchange_timer.enabled());

  // The opening run puts the squares out from 24 down to 1, 30 ms a square.
  advance(30);
  EXPECT_EQ(squares(), "#######################.");
  advance(22 * 30);
  EXPECT_EQ(squares(), "#.......................");
  EXPECT_EQ(play_buttons(), "0000");
  advance(30);
  EXPECT_EQ(squares(), "#.......................");
  EXPECT_EQ(line(), "      * VAULTREX *");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"tune play mid1 from 0"}));
  EXPECT_EQ(play_buttons(), "1111");
  // The gamble's text cycle has stopped by itself.
  advance(1400);
  EXPECT_EQ(line(), "      * VAULTREX *");
}

// Collect in the gamble pays the win as it stands, before any call too.
TEST_F(PrizesTest, CollectInTheGamblePaysTheWinAsItStands) {
  open_gamble(4.00f, 3);
  ASSERT_TRUE(f.collect.enabled);
  ASSERT_TRUE(m.press("feature.collect"));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound win.wav"}));
  EXPECT_EQ(line(), "     YOU HAVE WON 4.00");
  EXPECT_FALSE(f.dice_game.hitimer.enabled() || f.dice_game.win_timer.enabled());
  EXPECT_EQ(cash_rungs(), ".....#....");
  EXPECT_TRUE(f.exit.exittimer.enabled());
  run_until_closed();
  EXPECT_TRUE(b.bank.wintobank.enabled());
  EXPECT_EQ(m.win, 4.00f);
}

// In the dice game collect is only offered by the shots game: a prize of 15
// is the jackpot, any other goes out through the exit.
TEST_F(PrizesTest, CollectInTheDiceGamePaysTheShotOrTheJackpot) {
  for (float prize : {5.00f, 15.0f}) {
    SCOPED_TRACE(prize);
    if (f.window.loaded) f.unload();
    open_dice_game();
    m.win = prize;
    f.collect.enabled = true;
    ASSERT_TRUE(m.press("feature.collect"));
    EXPECT_EQ(f.exit.exittimer.enabled(), prize != 15.0f);
    EXPECT_EQ(f.exit.flashing_lights.enabled(), prize == 15.0f);
    EXPECT_EQ(count(sounds(), prize == 15.0f ? "jackpot.wav" : "win.wav"), 1);
  }
}

// Taking the cash pays the value of the level, rung 4 paying 3.00.
TEST_F(PrizesTest, TakingTheCashPaysTheLevelsValue) {
  struct Case {
    int level;
    float pays;
  } const kCases[] = {{1, 1.00f}, {2, 1.60f}, {4, 3.00f}, {9, 8.00f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    if (f.window.loaded) f.unload();
    open_dice_game();
    f.cash_level = static_cast<std::int16_t>(c.level);
    ASSERT_TRUE(m.press("feature.cashbutton"));
    EXPECT_EQ(m.win, c.pays);
    EXPECT_EQ(f.cashbutton.picture, "cashpiclight");
    EXPECT_EQ(f.startbutton.picture, "fstartpicdark");
    EXPECT_EQ(play_buttons(), "0000");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sound select.wav"}));
    EXPECT_TRUE(f.exit.exittimer.enabled());
  }
}

// Taking the feature starts the sequence of the level's rung.
TEST_F(PrizesTest, TakingTheFeatureStartsTheLevelsSequence) {
  struct Case {
    int level;
    const char* timer;  // the board's timer it starts
    const char* award;  // award afterwards ("" when left alone)
  } const kCases[] = {{1, "feature.start_sevenspinner", ""},
                      {2, "feature.moneybelttimer", "moneybelt"},
                      {3, "feature.start_fastcash", ""},
                      {4, "feature.start_reelskill", ""},
                      {5, "feature.start_pickawin", ""},
                      {6, "feature.start_winspins", ""},
                      {7, "feature.moneybelttimer", "supermoneybelt"},
                      {8, "feature.start_winstreak", ""},
                      {9, "feature.start_letsspin", ""},
                      {10, "feature.flashing_lights", "jackpot"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    if (f.window.loaded) f.unload();
    open_dice_game();
    m.award = "";
    f.feature_level = static_cast<std::int16_t>(c.level);
    ASSERT_TRUE(m.press("feature.featurebutton"));
    const Timer* started = m.scheduler.find(c.timer);
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(started->enabled());
    EXPECT_EQ(m.award, c.award);
    EXPECT_EQ(play_buttons(), "0000");
    EXPECT_EQ(cash_rungs(), "..........");
    if (c.level < 10) {
      std::string lit(10, '.');
      lit[static_cast<std::size_t>(c.level - 1)] = '#';
      EXPECT_EQ(feature_rungs(), lit);
      EXPECT_EQ(count(sounds(), "select.wav"), 2);
    }
  }
}

TEST_F(PrizesTest, TakingTheShotsStartsTheShotsGame) {
  open_dice_game();
  f.shot_count = 3;
  ASSERT_TRUE(m.press("feature.shotbutton"));
  EXPECT_EQ(m.award, "shots");
  EXPECT_EQ(f.shot_state, "");
  EXPECT_EQ(line(), "      SHOTS COLLECTED");
  EXPECT_FALSE(f.startbutton.visible);
  EXPECT_TRUE(f.stopfeature.visible);
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_FALSE(f.collect.enabled);
  EXPECT_EQ(cash_rungs(), "..........");
  EXPECT_EQ(feature_rungs(), "..........");
  EXPECT_TRUE(m.scheduler.find("feature.start_shots")->enabled());
}

}  // namespace
}  // namespace vx
