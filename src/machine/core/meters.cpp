#include "machine/core/meters.h"

#include "machine/core/machine.h"
#include "machine/engine/money.h"

namespace vx {

void Meters::stake_split() {
  MainBoard& b = m_.main;
  b.credits = money_add(b.credits, -1.0);
  m_.streak_bank = money_add(m_.streak_bank, 0.04);
  m_.win_bank = money_add(m_.win_bank, 0.16);
  m_.reserve_bank = money_add(m_.reserve_bank, 0.05);
  b.bank.show_bank_credits();
  if (m_.hopper < 125.0f)
    m_.hopper = money_add(m_.hopper, 0.25);
  else
    m_.cash_box = money_add(m_.cash_box, 0.25);
}

void Meters::count_play() {
  m_.money_in = money_add(m_.money_in, 0.25);
  // A money_in of 0 or less (a file can hold one) has no percentage: the
  // last one stands, as everywhere else the percentage is recomputed.
  if (m_.money_in > 0.0f) m_.payout_pct = payout_percentage(m_.money_out, m_.money_in);
}

void Meters::update_payout_pct() {
  if (m_.money_in > 0.0f && m_.money_out > 0.0f)
    m_.payout_pct = payout_percentage(m_.money_out, m_.money_in);
}

void Meters::charge_internal_bank() {
  if (m_.win_bank > 0.0f)
    m_.win_bank = money_add(m_.win_bank, -0.2);
  else if (m_.streak_bank > 0.0f)
    m_.streak_bank = money_add(m_.streak_bank, -0.2);
  else
    m_.win_bank = money_add(m_.win_bank, -0.2);
}

}  // namespace vx
