#include "machine/presentation/attract.h"

#include <iterator>

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

// One step of the advert: its text, and the rate it sets for the steps that
// follow (0: unchanged). Each feature name stands a second, flickers, and
// stands a second again.
struct ScrollStep {
  const char* text;
  int interval_ms;
};

constexpr int kFlicker = 50;
constexpr int kSteady = 1000;

// clang-format off
constexpr ScrollStep kScroll[] = {
    {"    PIXELMOOR", 0},           {"         PRESENT", 0},
    {"       VAULTREX", 0},         {"         25p PLAY", 0},
    {"       \u00a315 JACKPOT", 0}, {"", 0},
    {"   HAVE YOU PLAYED ALL", 0},  {"       MY FEATURES", 0},
    {"         SUCH AS", 0},  // 9
    {"    * SUPER REPEATER *", 0},  {"", kFlicker},
    {"    * SUPER REPEATER *", 0},  {"", 0},
    {"    * SUPER REPEATER *", 0},  {"", 0},
    {"    * SUPER REPEATER *", kSteady},  // 16
    {"      * REEL SKILL *", 0},    {"", kFlicker},
    {"      * REEL SKILL *", 0},    {"", 0},
    {"      * REEL SKILL *", 0},    {"", 0},
    {"      * REEL SKILL *", kSteady},  // 23
    {"       * SPIN 'EM *", 0},     {"", kFlicker},
    {"       * SPIN 'EM *", 0},     {"", 0},
    {"       * SPIN 'EM *", 0},     {"", 0},
    {"       * SPIN 'EM *", kSteady},  // 30
    {"       * WIN SPINS *", 0},    {"", kFlicker},
    {"       * WIN SPINS *", 0},    {"", 0},
    {"       * WIN SPINS *", 0},    {"", 0},
    {"       * WIN SPINS *", kSteady},  // 37
    {"    * SEVEN STEPPER *", 0},   {"", kFlicker},
    {"    * SEVEN STEPPER *", 0},   {"", 0},
    {"    * SEVEN STEPPER *", 0},   {"", 0},
    {"    * SEVEN STEPPER *", kSteady},  // 44
    {"      * CASH DASH *", 0},     {"", kFlicker},
    {"      * CASH DASH *", 0},     {"", 0},
    {"      * CASH DASH *", 0},     {"", 0},
    {"      * CASH DASH *", kSteady},  // 51
    {"      * PICK A WIN *", 0},    {"", kFlicker},
    {"      * PICK A WIN *", 0},    {"", 0},
    {"      * PICK A WIN *", 0},    {"", 0},
    {"      * PICK A WIN *", kSteady},  // 58
    {"        OR THE BIG", 0},      {"   * JACKPOT REPEATER *", kFlicker},
    {"", 0},                        {"   * JACKPOT REPEATER *", 0},
    {"", 0},                        {"   * JACKPOT REPEATER *", 0},
    {"", 0},                        {"   * JACKPOT REPEATER *", 0},
    {"", 0},                        {"   * JACKPOT REPEATER *", 0},
    {"", 0},                        {"   * JACKPOT REPEATER *", 0},
    {"", 0},                        {"   * JACKPOT REPEATER *", 0},
    {"", 0},                        {"   * JACKPOT REPEATER *", kSteady},  // 74
    {"          IT CAN", 0},        {"          REPEAT", 0},
    {"        ON AND ON", 0},       {"          AND ON", 0},
    {"        * AND ON *", 0},      {"      * * AND ON * *", 0},
    {"    * * * AND ON * * *", 0},  {"", 0},  // 82
};
// clang-format on
constexpr int kScrollSteps = static_cast<int>(std::size(kScroll));
static_assert(kScrollSteps == 82);

constexpr int kChaseSteps = 24;
constexpr std::uint32_t kTrailLitBack = 0x0000FF;
constexpr std::uint32_t kTrailLitText = 0x00FFFF;

// The nudge window at the even chase steps 2..18: up to five and back down.
constexpr const char* kChaseNudgeWindow[] = {"nudge1",    "nudge12",    "nudge123",
                                             "nudge1234", "nudge12345", "nudge1234",
                                             "nudge123",  "nudge12",    "nudge1"};

}  // namespace

Attract::Attract(Machine& m)
    : startattract(m.scheduler.add("startattract", 10000, [this] { startattract_tick(); })),
      scrolltimer(m.scheduler.add("scrolltimer", kSteady, [this] { scroll_tick(); })),
      attracthold(m.scheduler.add("attracthold", 60, [this] { attracthold_tick(); })),
      flashtimer(m.scheduler.add("flashtimer", 100, [this] { flash_tick(); })),
      m_(m) {}

// Never stops itself: an empty machine is looked at every ten seconds.
void Attract::startattract_tick() {
  MainBoard& b = m_.main;
  if (b.credits != 0.0f || m_.bank != 0.0f || m_.win != 0.0f) return;
  // The last credit's play may still be running a bonus, a trail game or a
  // lamp run; the show's lamp chase would fight it for the trail lamps and
  // stay on over whatever that play wins, so the show waits for the next look.
  if (b.play_running() || b.trail.numbers2.enabled() || b.trail.trail_flash.enabled()) return;
  b.flash.butflash.disable();
  scrolltimer.enable();
  flashtimer.enable();
  attracthold.enable();
}

// The step is kept when the show stops, so the next show carries on from it.
void Attract::scroll_tick() {
  if (scroll_step >= 1 && scroll_step <= kScrollSteps) {
    const ScrollStep& step = kScroll[scroll_step - 1];
    if (step.interval_ms != 0) scrolltimer.set_interval(step.interval_ms);
    m_.main.displayline.caption = step.text;
  }
  scroll_step = static_cast<std::int16_t>(scroll_step >= kScrollSteps ? 1 : scroll_step + 1);
}

void Attract::attracthold_tick() {
  MainBoard& b = m_.main;
  const int step = attract_step;

  // Trail lamps fill one by one and stay lit; the nudge window counts up and down.
  if (step >= 2 && step <= 18 && step % 2 == 0) {
    Control& lamp = b.trail.lamps[static_cast<std::size_t>(step / 2 - 1)];
    lamp.backcolor = kTrailLitBack;
    lamp.forecolor = kTrailLitText;
    b.picture1.picture = kChaseNudgeWindow[step / 2 - 1];
  } else if (step == 20) {
    b.trail.trail_lamps_off();
  }

  // The light runs along the button bar left to right, then back.
  Control* const bar[] = {&b.cancelbutton, &b.hold1,          &b.hold2,
                          &b.hold3,        &b.stopper_button, &b.start};
  const char* const pair[] = {"cancelpic", "holdpic", "holdpic", "holdpic", "stoppic", "startpic"};
  if (step >= 1 && step <= 6) {
    bar[step - 1]->light(pair[step - 1]);
  } else if (step >= 7 && step <= 12) {
    bar[step - 7]->dark(pair[step - 7]);
  } else if (step >= 13 && step <= 18) {
    bar[18 - step]->light(pair[18 - step]);
  } else if (step >= 19 && step <= 24) {
    bar[24 - step]->dark(pair[24 - step]);
  }

  attract_step = static_cast<std::int16_t>(attract_step >= kChaseSteps ? 1 : attract_step + 1);
}

void Attract::flash_tick() {
  MainBoard& b = m_.main;
  if (logo_lit == 0) {
    b.trailheld.visible = false;
    b.nudgenow.light("nudgenowpic");
    b.toplogo.picture = "title2";
    logo_lit = 1;
  } else if (logo_lit == 1) {
    b.trailheld.visible = true;
    b.nudgenow.dark("nudgenowpic");
    b.toplogo.picture = "title";
    logo_lit = 0;
  }
}

void Attract::expose(NameTable& names) {
  names.add("scroll_step", &scroll_step);
  names.add("attract_step", &attract_step);
  names.add("logo_lit", &logo_lit);
}

}  // namespace vx
