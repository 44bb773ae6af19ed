/*
 * Checks the money texts and the two timed movements of money, a win into the bank and the bank
 * into credits. A win is first flashed, then paid in steps of 0.20, then closed before start comes
 * back. Each payment also moves the hopper, the paid-out total and one of the internal banks. A
 * transfer can be asked for by button, menu or key, and it must work both at rest and during a
 * spin.
 */
#include "machine/core/bank.h"

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;
using BankTest = MachineFixture;

TEST(MoneyLines, BankAndCreditsPutTheCreditsAtCharacter24) {
  EXPECT_EQ(bank_credits_text(0, 20), " 0.00                  20");
  // The minus sign takes a place from the padding, so the credits do not move. When the bank alone
  // is too long for its field there is nothing left to pad.
  EXPECT_EQ(bank_credits_text(-0.6f, 4), " -0.60                 4");
  EXPECT_EQ(bank_credits_text(12345678901234567890.0f, 1).substr(0, 2), " 1")
      << "an overlong bank still leaves one text";
}

// The board's line is composed from the parts that changed since it was
// last written; whatever the order of the changes, it must read as the line
// made afresh.
TEST_F(BankTest, TheBankLineIsAlwaysTheLineMadeAfresh) {
  // Negative zero compares equal to zero although it can be written with a sign. A line that
  // looked for changes with a plain comparison could keep the wrong text, so the steps go from one
  // zero to the other.
  const float negative_zero = -0.0f;
  const struct {
    float bank, credits;
  } steps[] = {{0, 20},      {0, 19},
               {0, 19},      {0.2f, 19},
               {0.2f, 18},   {1234.5f, 18},
               {1234.5f, 7}, {negative_zero, 7},
               {0, 7},       {0, negative_zero},
               {-0.6f, 4},   {12345678901234567890.0f, 1},
               {0.25f, 1},   {0.25f, 1000000}};
  for (const auto& step : steps) {
    m.bank = step.bank;
    b.credits = step.credits;
    // The caption is spoiled before each step, so the line must be written again even when neither
    // amount has changed, as in the second 0 and 19.
    b.displayline.caption = "something else";
    b.bank.show_bank_credits();
    EXPECT_EQ(b.displayline.caption, bank_credits_text(step.bank, step.credits))
        << step.bank << " " << step.credits;
  }
}

TEST(MoneyLines, BankWinAndCreditsCentreTheWinHalvesToEven) {
  // (26 - (5 + 4 + 4)) / 2 = 6.5 gives 6 spaces; then spaces up to 23.
  EXPECT_EQ(bank_win_credits_text(12.4f, 1.6f, 7), " 12.40      1.60       7");
  // (26 - (4 + 4 + 4)) / 2 = 7.
  EXPECT_EQ(bank_win_credits_text(0.2f, 1.4f, 20), " 0.20       1.40       20");
  // (26 - (4 + 4 + 5)) / 2 = 6.5 gives 6; the text is then 23 long already.
  EXPECT_EQ(bank_win_credits_text(0.2f, 14.8f, 3), " 0.20      14.80       3");
  EXPECT_EQ(bank_win_credits_text(0.2f, 14.8f, 3).size(), 24u);
}

// With the count step at 1, nine ticks flash, ticks 10 to 17 pay eight times 0.20, and ten more
// close: 27 ticks of 60 ms. Start must stay disabled until the last of them.
TEST_F(BankTest, AWinOf160FlashesNineTicksPaysEightAndClosesInTen) {
  m.win = 1.6f;
  b.bank.count_step = 1;
  b.start.enabled = false;
  b.bank.wintobank.enable();
  advance(60 * 9);
  EXPECT_FLOAT_EQ(m.bank, 0);
  EXPECT_FLOAT_EQ(m.last_win, 1.6f);
  EXPECT_EQ(b.displayline.caption, "") << "odd flashing ticks blank the amount";
  advance(60);
  EXPECT_FLOAT_EQ(m.bank, 0.2f);
  EXPECT_EQ(b.displayline.caption, " 0.20       1.40       20");
  advance(60 * 7);
  EXPECT_NEAR(m.bank, 1.6f, 1e-5);
  EXPECT_FLOAT_EQ(m.money_out, 81.6f);
  EXPECT_NEAR(m.hopper, 125 - 1.6f, 1e-4);
  advance(60 * 9);
  EXPECT_TRUE(b.bank.wintobank.enabled());
  EXPECT_FALSE(b.start.enabled);
  advance(60);
  EXPECT_FALSE(b.bank.wintobank.enabled());
  EXPECT_TRUE(b.start.enabled);
  EXPECT_EQ(b.bank.count_step, 1);
  EXPECT_EQ(b.bank.close_step, 0);
  EXPECT_EQ(b.displayline.caption, " 1.60                  20");
  auto s = sounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "sound win2bank.wav"), 8);
  EXPECT_EQ(std::count(s.begin(), s.end(), "sound win.wav"), 2);
}

// With nothing to pay, the flashing and the payments are skipped and ten ticks are enough. The
// step is left at 1, the value other tests set by hand.
TEST_F(BankTest, TheFirstCountAfterLoadTakesOneTickMoreAndAZeroWinOnlyCloses) {
  EXPECT_EQ(b.bank.count_step, 0);
  m.win = 0;
  m.last_win = 3;
  b.bank.wintobank.enable();
  advance(60 * 10);
  EXPECT_FALSE(b.bank.wintobank.enabled());
  EXPECT_FLOAT_EQ(m.last_win, 3) << "a count of nothing leaves the last win";
  EXPECT_EQ(b.bank.count_step, 1);
}

// A step is taken whole from the first bank that is above zero. The win bank holds 0.1 and gives
// 0.2, ending at -0.1; the other 0.8 comes from the streak bank, 5 to 4.2. When both are empty the
// win bank carries the whole 0.4.
TEST_F(BankTest, InternalBanksPayInTurnAndMayGoNegative) {
  m.win = 1.0f;
  m.win_bank = 0.1f;
  m.streak_bank = 5;
  b.bank.count_step = 1;
  b.bank.wintobank.enable();
  settle();
  EXPECT_NEAR(m.win_bank, -0.1f, 1e-6);
  EXPECT_NEAR(m.streak_bank, 4.2f, 1e-5);

  m.win = 0.4f;
  m.win_bank = 0;
  m.streak_bank = 0;
  b.bank.wintobank.enable();
  settle();
  EXPECT_NEAR(m.win_bank, -0.4f, 1e-6);
  EXPECT_FLOAT_EQ(m.streak_bank, 0);
}

TEST_F(BankTest, TransferMovesExactlyAPoundOverSixTicks) {
  m.bank = 0.4f;
  b.credits = 0;
  b.start.enabled = false;
  draws({6});
  m.press("transfer");
  EXPECT_TRUE(b.start.enabled);
  // The offer is asked for while the credits are still 0, so it draws nothing.
  EXPECT_EQ(m.random.pending(), 1u);
  m.press("transfer");  // already running: changes nothing
  // Five ticks have moved the pound, 0.4 to -0.6, and given its four credits. The sixth moves no
  // money and just ends the transfer.
  advance(60 * 5);
  EXPECT_NEAR(m.bank, -0.6f, 1e-6);
  EXPECT_FLOAT_EQ(b.credits, 4);
  EXPECT_TRUE(b.bank.banktocredits.enabled());
  advance(60);
  EXPECT_FALSE(b.bank.banktocredits.enabled());
  EXPECT_EQ(b.bank.transfer_step, 0);
}

TEST_F(BankTest, NothingToTransferWarnsWithTheRightText) {
  struct Case {
    float credits;
    const char* text;
  } cases[] = {{0, "You have no credits to insert!  Start a new game!"},
               {5, "You have no credits to insert!  Continue your game!"}};
  for (const auto& c : cases) {
    // A bank of 0.1 is too little to start a transfer, while the 0.4 of the test above is enough.
    // The credits only choose the wording.
    m.bank = 0.1f;
    b.credits = c.credits;
    m.menu("insertcoinmenu");
    ASSERT_TRUE(m.dialogs.is_open());
    EXPECT_EQ(m.dialogs.title(), "Nothing in Bank..");
    EXPECT_EQ(m.dialogs.text(), c.text);
    EXPECT_FALSE(m.press("start")) << "the box is modal";
    // The box has to be answered in each round, because it blocks the buttons while it is open.
    EXPECT_TRUE(m.answer(Answer::Ok));
    EXPECT_FALSE(b.bank.banktocredits.enabled());
  }
}

TEST_F(BankTest, TransferDuringASpinWaitsForThePlayToEnd) {
  m.bank = 5;
  draws({2, 3, 4, 6});
  b.play.press_start();
  m.key(keys::k0);
  EXPECT_FALSE(b.start.enabled) << "a second play must not begin mid-spin";
  settle();
  // A transfer needs six ticks of 60 ms, so 400 ms covers it. The play costs one credit and the
  // pound brings four: 20 - 1 + 4 = 23.
  advance(400);
  EXPECT_TRUE(b.start.enabled);
  EXPECT_FLOAT_EQ(b.credits, 23);
}

}  // namespace
}  // namespace vx
