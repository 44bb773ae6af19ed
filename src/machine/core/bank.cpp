#include "machine/core/bank.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "machine/core/machine.h"
#include "machine/engine/money.h"

namespace vx {

namespace {

// The money lines are rewritten several times a play, so each is composed in
// a buffer on the stack and copied into the caption once.
class Line {
 public:
  void add(std::string_view text) {
    std::memcpy(buf_ + size_, text.data(), text.size());
    size_ += text.size();
  }
  void pad(int spaces) {
    if (spaces <= 0) return;
    std::memset(buf_ + size_, ' ', static_cast<std::size_t>(spaces));
    size_ += static_cast<std::size_t>(spaces);
  }
  void pad_to(std::size_t width) { pad(static_cast<int>(width) - static_cast<int>(size_)); }
  void store(std::string& out) const { out.assign(buf_, size_); }

 private:
  // Three numbers of at most 48 characters and the gaps between them.
  char buf_[3 * sizeof(NumberText::buf) + 64];
  std::size_t size_ = 0;
};

void write_bank_credits(std::string& out, float bank, float credits) {
  const NumberText b = fixed_text(bank);
  Line line;
  line.add(" ");
  line.add(b.view());
  line.pad(22 - static_cast<int>(b.size));
  line.add(plain_number_text(credits).view());
  line.store(out);
}

void write_bank_win_credits(std::string& out, float bank, float win, float credits) {
  const NumberText b = fixed_text(bank);
  const NumberText w = fixed_text(win);
  const double half = (26.0 - (static_cast<double>(b.size) + 4 + static_cast<double>(w.size))) / 2;
  const int gap = static_cast<int>(round_half_even(half));  // halves to the even one
  Line line;
  line.add(" ");
  line.add(b.view());
  line.pad(gap);
  line.add(w.view());
  line.pad_to(23);
  line.add(plain_number_text(credits).view());
  line.store(out);
}

}  // namespace

std::string bank_credits_text(float bank, float credits) {
  std::string text;
  write_bank_credits(text, bank, credits);
  return text;
}

std::string bank_win_credits_text(float bank, float win, float credits) {
  std::string text;
  write_bank_win_credits(text, bank, win, credits);
  return text;
}

Bank::Bank(Machine& m)
    : wintobank(m.scheduler.add(
          "wintobank", 60, [this] { wintobank_tick(); }, TimerRole::Sequence)),
      banktocredits(m.scheduler.add("banktocredits", 60, [this] { banktocredits_tick(); })),
      m_(m) {}

void Bank::show_bank_credits() {
  // The line is written after every stake and every play's end, and the bank
  // seldom changes between two of them: its part, up to where the credits
  // begin, is composed only when it has changed, and the credits only when
  // they have. Amounts are compared bit for bit, so -0 and a NaN are texts of
  // their own. The result is always what write_bank_credits writes.
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const float bank = m_.bank;
  const float credits = m_.main.credits;
  const bool bank_shown = shown_known_ && same(bank, shown_bank_);
  if (!bank_shown) {
    const NumberText b = fixed_text(bank);
    shown_text_.assign(1, ' ');
    shown_text_.append(b.view());
    if (b.size < 22) shown_text_.append(22 - b.size, ' ');
    shown_bank_part_ = shown_text_.size();
    shown_bank_ = bank;
  }
  if (!bank_shown || !same(credits, shown_credits_)) {
    shown_text_.resize(shown_bank_part_);
    shown_text_.append(plain_number_text(credits).view());
    shown_credits_ = credits;
  }
  shown_known_ = true;
  m_.main.displayline.caption = shown_text_;
}

void Bank::show_bank_win_credits() {
  write_bank_win_credits(m_.main.displayline.caption, m_.bank, m_.win, m_.main.credits);
}

void Bank::wintobank_tick() {
  MainBoard& b = m_.main;
  b.displayline.caption.assign(11, ' ');
  b.displayline.caption += fixed_text(m_.win).view();
  if (m_.win > 0.15f) {
    switch (count_step) {
      case 1:
        m_.last_win = m_.win;
        m_.play_sound("win.wav");
        break;
      case 3:
      case 5:
      case 7:
      case 9:
        b.displayline.caption = "";
        break;
      case 10:
        m_.play_sound("win2bank.wav");
        m_.win = money_add(m_.win, -0.2);
        m_.bank = money_add(m_.bank, 0.2);
        m_.hopper = money_add(m_.hopper, -0.2);
        m_.money_out = money_add(m_.money_out, 0.2);
        b.meters.charge_internal_bank();
        show_bank_win_credits();
        if (m_.money_in > 0.0f) m_.payout_pct = payout_percentage(m_.money_out, m_.money_in);
        break;
      default:
        break;
    }
    count_step = static_cast<std::int16_t>(count_step >= 10 ? 10 : count_step + 1);
    b.meters.update_payout_pct();
    return;
  }
  close_step = static_cast<std::int16_t>(close_step + 1);
  switch (close_step) {
    case 1:
      m_.play_sound("win.wav");
      break;
    case 2:
    case 4:
    case 6:
    case 8:
      b.displayline.caption = "";
      break;
    case 3:
    case 5:
    case 7:
    case 9:
      show_bank_credits();
      break;
    case 10:
      count_step = 1;
      close_step = 0;
      wintobank.disable();
      show_bank_credits();
      b.offer_start(b.credits > 0.1f);
      if (m_.award == "winstreak" || m_.award == "jackpot") {
        b.repeat.start_repeatchance.enable();
        b.start.enabled = false;
      }
      m_.startup.save_game();
      break;
    default:
      break;
  }
}

void Bank::banktocredits_tick() {
  MainBoard& b = m_.main;
  if (transfer_step >= 1 && transfer_step <= 4) {
    m_.play_sound("win2bank.wav");
    m_.bank = money_add(m_.bank, -0.25);
    b.credits = money_add(b.credits, 1.0);
    show_bank_credits();
  } else if (transfer_step >= 5) {
    banktocredits.disable();
    transfer_step = 0;
    b.transfer.enabled = true;
    // The new credits are offered whenever no play runs: a transfer asked
    // for during a play waits for its end, and a start pressed before the
    // first paying tick found no credit and put start out, which would leave
    // four credits that could never be played.
    b.offer_start(b.credits > 0.1f && b.nudges.nudges == 0);
    return;
  }
  transfer_step = static_cast<std::int16_t>(transfer_step + 1);
}

void Bank::request_transfer() {
  MainBoard& b = m_.main;
  if (m_.bank > 0.1f) {
    banktocredits.enable();
    // Start refused in the middle of a spin, a count or a feature is offered
    // at the transfer's end.
    b.offer_start();
    if (b.credits == 0.0f) b.holds.offer_holds();
    return;
  }
  m_.dialogs.warn("Nothing in Bank..", b.credits == 0.0f
                                           ? "You have no credits to insert!  Start a new game!"
                                           : "You have no credits to insert!  Continue your game!");
}

}  // namespace vx
