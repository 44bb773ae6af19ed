#include "machine/presentation/animations.h"

#include <iterator>
#include <string>

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

// A message typed letter by letter behind a turning bar (\, -, /, -), then
// flashed: odd frames of the flash blank the line, even ones show the text.
// Every frame stands seven spaces in.
struct TypedMessage {
  const char* const* frames;
  int typed;        // frames 1..typed are typed; the last sets the slow rate
  int flash_first;  // flash_first..flash_last flash the whole text
  int flash_last;
  int last;  // shows the money line and ends
};

namespace {

constexpr const char* kIndent = "       ";

// clang-format off
constexpr const char* kLetEmSpin[] = {
    "\\",           "-",           "/",           "-",           "L",
    "L\\",          "L-",          "L/",          "L-",          "LE",
    "LE\\",         "LE-",         "LE/",         "LE-",         "LET",
    "LET ",         "LET \\",      "LET -",       "LET /",       "LET -",
    "LET '",        "LET '\\",     "LET '-",      "LET '/",      "LET '-",
    "LET 'E",       "LET 'E\\",    "LET 'E-",     "LET 'E/",     "LET 'E-",
    "LET 'EM ",     "LET 'EM \\",  "LET 'EM -",   "LET 'EM /",   "LET 'EM -",
    "LET 'EM S",    "LET 'EM S\\", "LET 'EM S-",  "LET 'EM S/",  "LET 'EM S-",
    "LET 'EM SP",   "LET 'EM SP\\", "LET 'EM SP-", "LET 'EM SP/", "LET 'EM SP-",
    "LET 'EM SPI",  "LET 'EM SPI\\", "LET 'EM SPI-", "LET 'EM SPI/", "LET 'EM SPI-",
    "LET 'EM SPIN",
};

// Irregular in places (the O and the D of HOLD never stand alone, the space
// after DON gets no bar of its own); shown exactly so.
constexpr const char* kDontHoldAny[] = {
    "\\",             "-",              "/",              "-",              "D",
    "D\\",            "D-",             "D/",             "D-",             "DO",
    "DO\\",           "DO-",            "DO/",            "DO-",            "DON",
    "DON ",           "DON\\",          "DON-",           "DON/",           "DON-",
    "DONT",           "DONT \\",        "DONT -",         "DONT /",         "DONT -",
    "DONT H",         "DONT H\\",       "DONT H-",        "DONT H/",        "DONT H-",
    "DONT HO\\",      "DONT HO-",       "DONT HO/",       "DONT HO-",       "DONT HOL",
    "DONT HOL\\",     "DONT HOL-",      "DONT HOL/",      "DONT HOL-",      "DONT HOLD \\",
    "DONT HOLD -",    "DONT HOLD /",    "DONT HOLD -",    "DONT HOLD A",    "DONT HOLD A\\",
    "DONT HOLD A-",   "DONT HOLD A/",   "DONT HOLD A-",   "DONT HOLD AN",   "DONT HOLD AN\\",
    "DONT HOLD AN-",  "DONT HOLD AN/",  "DONT HOLD AN-",  "DONT HOLD ANY",
};
// clang-format on

static_assert(std::size(kLetEmSpin) == 51);
static_assert(std::size(kDontHoldAny) == 54);

constexpr TypedMessage kLetEmSpinMessage{kLetEmSpin, 51, 53, 68, 70};
constexpr TypedMessage kDontHoldAnyMessage{kDontHoldAny, 54, 55, 70, 72};

constexpr int kTypingMs = 10;
constexpr int kFlashMs = 100;
constexpr int kILikeItMs = 40;

constexpr const char* kILikeItZoom[] = {
    "            K",     "           IKE",     "          LIKE ",     "        I LIKE I",
    "        I LIKE IT", "        I LIKE IT ", "      * I LIKE IT *", "     ** I LIKE IT **",
};
constexpr const char* kILikeItPlus = "    +++ I LIKE IT +++";
constexpr const char* kILikeItCross = "    xxx I LIKE IT xxx";
constexpr const char* kILikeItStars = "    *** I LIKE IT ***";
constexpr int kILikeItLast = 50;

}  // namespace

Animations::Animations(Machine& m)
    : letemspin(m.scheduler.add("letemspin", kTypingMs,
                                [this] { typed_tick(letemspin, kLetEmSpinMessage); })),
      dontholdany(m.scheduler.add("dontholdany", kTypingMs,
                                  [this] { typed_tick(dontholdany, kDontHoldAnyMessage); })),
      ilikeit(m.scheduler.add("ilikeit", kILikeItMs, [this] { ilikeit_tick(); })),
      m_(m) {}

void Animations::advance() { anim_step = static_cast<std::int16_t>(anim_step + 1); }

// Frame 0, and any frame past the last, shows nothing and only counts on.
void Animations::typed_tick(Timer& timer, const TypedMessage& message) {
  MainBoard& b = m_.main;
  const int frame = anim_step;
  if (frame >= 1 && frame <= message.typed) {
    b.displayline.caption = std::string(kIndent) + message.frames[frame - 1];
    if (frame == message.typed) timer.set_interval(kFlashMs);
  } else if (frame >= message.flash_first && frame <= message.flash_last) {
    b.displayline.caption =
        frame % 2 == 1 ? std::string() : std::string(kIndent) + message.frames[message.typed - 1];
  } else if (frame == message.last) {
    b.bank.show_bank_credits();
    timer.set_interval(kTypingMs);
    timer.disable();
    anim_step = 1;
    return;
  }
  advance();
}

void Animations::ilikeit_tick() {
  std::string& line = m_.main.displayline.caption;
  const int frame = anim_step;
  if (frame >= 1 && frame <= 8)
    line = kILikeItZoom[frame - 1];
  else if (frame >= 9 && frame <= 22)
    line = frame % 2 == 1 ? kILikeItPlus : kILikeItCross;
  else if (frame == 23 || frame == 24)
    line = kILikeItStars;
  else if (frame >= 29 && frame <= kILikeItLast)
    line = frame % 2 == 1 ? "" : kILikeItStars;
  if (frame == kILikeItLast) {
    ilikeit.set_interval(kILikeItMs);
    ilikeit.disable();
    anim_step = 0;
    return;
  }
  advance();
}

void Animations::expose(NameTable& names) { names.add("anim_step", &anim_step); }

}  // namespace vx
