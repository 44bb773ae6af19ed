#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx {

class Machine;
class Timer;

// Moves a win into the bank 20p a tick and the bank into credits £1 at a
// time, and writes the money lines of the display.
class Bank {
 public:
  explicit Bank(Machine& m);
  void request_transfer();
  void show_bank_credits();
  void show_bank_win_credits();

  std::int16_t count_step = 0;
  std::int16_t close_step = 0;
  std::int16_t transfer_step = 0;
  Timer& wintobank;
  Timer& banktocredits;

 private:
  void wintobank_tick();
  void banktocredits_tick();
  Machine& m_;
  // The last bank-and-credits line composed, where its credits begin, and
  // the two amounts (bit for bit) it was composed from.
  std::string shown_text_;
  std::size_t shown_bank_part_ = 0;
  float shown_bank_ = 0;
  float shown_credits_ = 0;
  bool shown_known_ = false;
};

std::string bank_credits_text(float bank, float credits);
std::string bank_win_credits_text(float bank, float win, float credits);

}  // namespace vx
