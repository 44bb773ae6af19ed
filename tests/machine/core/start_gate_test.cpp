// Every sequence that ends by offering start goes through one gate: start
// opens when the ending's own rule holds and nothing of the play still runs.
// Each row brings the machine to just before one ending (`prepare`) and then
// through it (`end`).
#include <functional>

#include "machine/trail/trail_fixture.h"

namespace vx {
namespace {

using testing::TrailFixture;

struct GateFixture : TrailFixture {
  // Runs the clock until the reels of the play under way have stopped.
  void spun() {
    PlayCycle& p = b.play;
    for (int i = 0;
         i < 300 && (p.reelspin1.enabled() || p.reelspin2.enabled() || p.reelspin3.enabled()); ++i)
      advance(10);
  }
  // The bonus selection on show with `kind`, not yet taken.
  void showing(int kind, std::vector<int> then = {}) {
    selecting();
    b.stopper.last_bonus_kind = 0;
    then.insert(then.begin(), kind);
    draws(then);
    advance(b.stopper.bonus_timer.interval());
  }
  // A win on the meter being counted into the bank.
  void counting(float win) {
    m.win = win;
    b.bank.count_step = 1;
    b.start.enabled = false;
    b.bank.wintobank.enable();
  }
  // Nudging with `count` nudges in hand on a losing line, as the count-up leaves it.
  void nudging(int p1, int p2, int p3, std::int16_t count) {
    show(1, p1);
    show(2, p2);
    show(3, p3);
    b.nudges.nudges = count;
    b.nudges.addnudges.enable();
    advance(350 * (count + 1));
    b.start.enabled = false;
  }
};

struct Ending {
  const char* name;
  std::function<void(GateFixture&)> prepare;
  std::function<void(GateFixture&)> end;
  bool opens;  // the ending's own rule, with what the play left running
};

const Ending kEndings[] = {
    // The end of a paid play: credits left and no nudges given.
    {"spin_lost",
     [](GateFixture& f) {
       f.draws({7, 6, 8, 5, 1});  // pound, melon, red seven; no hold offer, no nudges
       f.m.press("start");
     },
     [](GateFixture& f) { f.spun(); }, true},
    {"spin_took_the_last_credit",
     [](GateFixture& f) {
       f.b.credits = 1;
       f.draws({7, 6, 8});
       f.m.press("start");
     },
     [](GateFixture& f) { f.spun(); }, false},
    {"spin_gave_nudges",
     [](GateFixture& f) {
       f.draws({7, 6, 8, 5, 3, 1, 2});  // nudge roll 3, kind 1, two nudges
       f.m.press("start");
     },
     [](GateFixture& f) { f.spun(); }, false},
    // The rule alone would open start here; the hand-over of the win runs.
    {"spin_won",
     [](GateFixture& f) {
       f.show(3, 6);
       f.hold(3);
       f.draws({6, 13, 1});  // three melons
       f.m.press("start");
     },
     [](GateFixture& f) { f.spun(); }, false},
    // The close of a count: more than 0.1 credits and no repeat chance.
    {"count_closed", [](GateFixture& f) { f.counting(0.4f); },
     [](GateFixture& f) { f.advance(3000); }, true},
    {"count_closed_without_credits",
     [](GateFixture& f) {
       f.b.credits = 0;
       f.counting(0.4f);
     },
     [](GateFixture& f) { f.advance(3000); }, false},
    {"count_closed_on_a_jackpot",
     [](GateFixture& f) {
       f.m.award = "jackpot";
       f.counting(0.4f);
     },
     [](GateFixture& f) { f.advance(3000); }, false},
    // A transfer opens start at once when nothing runs...
    {"transfer_asked_when_idle",
     [](GateFixture& f) {
       f.m.bank = 2;
       f.b.start.enabled = false;
     },
     [](GateFixture& f) { f.m.press("transfer"); }, true},
    // ...and otherwise at its own end, once the play is over: here the count
    // closes first, with no credits yet, so only the transfer's end opens it.
    {"transfer_asked_during_a_count_without_credits",
     [](GateFixture& f) {
       f.b.credits = 0;
       f.m.bank = 2;
       f.counting(0.2f);
       f.advance(60 * 19);  // nine flashing ticks, one paying, nine closing
       f.m.press("transfer");
     },
     [](GateFixture& f) { f.advance(1000); }, true},
    // The end of nudging.
    {"nudging_ended",
     [](GateFixture& f) {
       f.nudging(1, 3, 9, 1);
       f.draws({6});  // no hold offer after the nudges
     },
     [](GateFixture& f) {
       f.m.press("hold3");
       f.advance(200);
     },
     true},
    {"nudging_ended_on_a_win", [](GateFixture& f) { f.nudging(5, 9, 6, 2); },
     [](GateFixture& f) {
       f.m.press("hold3");  // three cherries
       f.advance(200);
     },
     false},
    // A promised spin-in that finds no pair to complete.
    {"spin_in_without_a_pair",
     [](GateFixture& f) {
       f.show(1, 1);
       f.show(2, 3);
       f.show(3, 9);
       f.b.holds.spin_in_armed = "true";
       f.m.press("start");
     },
     [](GateFixture& f) { f.advance(3000); }, true},
    // The trail games hand back below BONUS and between BONUS and FEATURE START.
    {"trail_skill_stopped_on_lamp_6",
     [](GateFixture& f) {
       f.showing(1);
       f.m.press("stopper");
       f.advance(2 * 40);
       f.draws({8});  // the hold draw after the lamp run never holds
     },
     [](GateFixture& f) {
       f.m.press("stopper");
       f.advance(1000);
     },
     true},
    {"trail_skill_stopped_on_bonus",
     [](GateFixture& f) {
       f.showing(1);
       f.m.press("stopper");
       f.advance(9 * 40);
       f.draws({1});  // an ordinary bonus again, once the lamp run reaches it
     },
     [](GateFixture& f) {
       f.m.press("stopper");
       f.advance(1000);
     },
     false},
    {"selector_stopped_on_2",
     [](GateFixture& f) {
       f.showing(2, {7, 2});
       f.m.press("stopper");
       f.advance(1000);
     },
     [](GateFixture& f) { f.m.press("stopper"); }, true},
    {"selector_left_to_settle_on_6",
     [](GateFixture& f) {
       f.showing(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 6});
       f.m.press("stopper");
     },
     [](GateFixture& f) { f.advance(10 * 500); }, true},
    {"climber_missed_on_rung_2",
     [](GateFixture& f) {
       f.showing(3);
       f.m.press("stopper");
       f.advance(150);
       f.m.press("stopper");
       f.advance(2 * 150);
       f.draws({8});
     },
     [](GateFixture& f) { f.m.press("stopper"); }, true},
    {"trail_stopper_stopped_on_7",
     [](GateFixture& f) {
       f.showing(10, {3});
       f.m.press("stopper");
       f.advance(75);
     },
     [](GateFixture& f) {
       f.m.press("stopper");
       f.advance(1000);
     },
     true},
    {"number_runner_ran_three_steps",
     [](GateFixture& f) {
       f.show(1, 16);
       f.show(2, 3);
       f.show(3, 3);
       f.showing(11);
       f.m.press("stopper");
     },
     [](GateFixture& f) { f.advance(4 * 1200); }, true},
    // Bonus kinds that hand the machine straight back, and the boost's end.
    {"add_again_taken", [](GateFixture& f) { f.showing(8); },
     [](GateFixture& f) { f.m.press("stopper"); }, true},
    {"spin_a_win_taken", [](GateFixture& f) { f.showing(9); },
     [](GateFixture& f) { f.m.press("stopper"); }, false},
    // The features played on the reels.
    {"spin_a_win_paid",
     [](GateFixture& f) {
       f.showing(9, {1});  // the Win Spin lands on pounds
       f.m.press("stopper");
     },
     [](GateFixture& f) { f.advance(5000); }, true},
    {"pick_a_win_taken_in_a_lead_in",
     [](GateFixture& f) {
       f.m.award = "pickawin";
       f.m.pickawin_collect = "yes";
       f.m.pickawin_spins = 5;
       f.m.win = 2;
       f.b.entry.start_step = 1;
       f.b.spins.start_pickawin.enable();
       f.b.start.enabled = false;
     },
     [](GateFixture& f) { f.advance(200); }, true},
    {"repeat_chance_landed_on_no",
     [](GateFixture& f) {
       f.m.award = "winstreak";
       f.b.winstreak_total = 11;
       f.b.repeat.yes_no_phase = 1;
       f.b.repeat.repeat_answer = "no";
       f.b.repeat.repeat_chosen = "yes";
       f.b.repeat.yes_no.enable();
       f.b.start.enabled = false;
     },
     [](GateFixture& f) { f.advance(105); }, true},
    {"trail_boost_of_2_lit",
     [](GateFixture& f) {
       f.showing(5, {2});
       f.m.press("stopper");
     },
     [](GateFixture& f) { f.advance(1000); }, true},
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class StartGate : public GateFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(StartGate, OpensStartExactlyWhenTheEndingsRuleHolds) {
  const Ending& e = GetParam();
  e.prepare(*this);
  ASSERT_FALSE(b.start.enabled) << "start must be closed before the ending";
  e.end(*this);
  EXPECT_EQ(b.start.enabled, e.opens);
  EXPECT_EQ(m.random.pending(), 0u) << "the row's draws were all taken";
}

// Any other part of a play still under way keeps start closed at every ending.
TEST_P(StartGate, KeepsStartClosedWhileAnotherSequenceRuns) {
  const Ending& e = GetParam();
  e.prepare(*this);
  Timer& other = m.scheduler.add(
      "other_sequence", 0, [] {}, TimerRole::Sequence);
  other.enable();
  ASSERT_TRUE(b.play_running());
  e.end(*this);
  EXPECT_FALSE(b.start.enabled);
}

INSTANTIATE_TEST_SUITE_P(EverySequenceEnding, StartGate, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
