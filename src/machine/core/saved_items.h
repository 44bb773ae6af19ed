#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "machine/core/data_files.h"
#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

// Every item of game.dat and hscore.dat, in file order: its script name, the
// machine's variable and the file record's field. Loading, saving, the
// script names and the recording of a session all walk this one list, so an
// item is read, written, named and recorded together. (game.dat's line 9 is
// no item: it is written empty and what is read there is thrown away.)
//   visit(const std::string& name, MachineValue& in_machine, FileValue& in_file)
namespace saved_items_detail {
// The names of the indexed items, made once: the list is walked at every save.
template <std::size_t N>
std::array<std::string, N> indexed_names(std::string_view base) {
  std::array<std::string, N> names;
  for (std::size_t i = 0; i < N; ++i) names[i] = NameTable::indexed(base, static_cast<int>(i) + 1);
  return names;
}
inline const std::array<std::string, 3>& reel_pos_names() {
  static const auto names = indexed_names<3>("reel_pos");
  return names;
}
inline const std::array<std::string, 10>& high_score_names() {
  static const auto names = indexed_names<10>("high_score");
  return names;
}
inline const std::array<std::string, 10>& high_name_names() {
  static const auto names = indexed_names<10>("high_name");
  return names;
}
}  // namespace saved_items_detail

// game.dat's items alone: it is saved after every play, hscore.dat seldom.
template <class Visit>
void for_each_game_item(Machine& m, GameFile& game, Visit&& visit) {
  visit("money_in", m.money_in, game.money_in);
  visit("money_out", m.money_out, game.money_out);
  visit("last_win", m.last_win, game.last_win);
  visit("hopper", m.hopper, game.hopper);
  visit("cash_box", m.cash_box, game.cash_box);
  visit("streak_bank", m.streak_bank, game.streak_bank);
  visit("win_bank", m.win_bank, game.win_bank);
  visit("reserve_bank", m.reserve_bank, game.reserve_bank);
  using namespace saved_items_detail;
  for (int i = 0; i < 3; ++i)
    visit(reel_pos_names()[static_cast<std::size_t>(i)], m.reel_pos[i], game.reel_pos[i]);
  visit("reel_speed", m.reel_speed, game.reel_speed);
  visit("sound_setting", m.sound_setting, game.sound_setting);
  visit("logo_flash", m.logo_flash, game.logo_flash);
  visit("led_colour", m.led_colour, game.led_colour);
  visit("currency", m.currency, game.currency);
}

template <class Visit>
void for_each_score_item(Machine& m, ScoreFile& scores, Visit&& visit) {
  using namespace saved_items_detail;
  for (int i = 0; i < 10; ++i)
    visit(high_score_names()[static_cast<std::size_t>(i)], m.high_score[i], scores.high_score[i]);
  for (int i = 0; i < 10; ++i)
    visit(high_name_names()[static_cast<std::size_t>(i)], m.high_name[i], scores.high_name[i]);
}

template <class Visit>
void for_each_saved_item(Machine& m, GameFile& game, ScoreFile& scores, Visit&& visit) {
  for_each_game_item(m, game, visit);
  for_each_score_item(m, scores, visit);
}

// The file keeps a flag as the text it reads as; a flag takes any text back.
// A text already the same is left alone: game.dat's record is kept from one
// save to the next, and its texts seldom change.
template <class Value, class Field>
void copy_to_file(const Value& in_machine, Field& in_file) {
  if constexpr (requires { in_machine.text(); }) {
    const std::string_view text = in_machine.text();
    if (in_file != text) in_file.assign(text);
  } else {
    in_file = in_machine;
  }
}

}  // namespace vx
