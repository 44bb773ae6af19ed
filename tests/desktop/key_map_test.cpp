/*
 * Checks how a key press becomes the machine's key code, by running a table of presses from
 * several keyboard layouts through machine_key. A row holds the Qt key, the modifiers and the
 * native scan code of one press, with the code wanted back. The function takes plain values, so no
 * window or event is needed.
 */
#include "desktop/key_map.h"

#include <gtest/gtest.h>

namespace {

struct Press {
  const char* what;
  int qt_key;
  Qt::KeyboardModifiers modifiers;
  // The place outranks the typed character on the number row: an apostrophe at code 13 gives 52,
  // the digit 4, while at code 48 it gives 192.
  quint32 scan_code;
  // -1 when the machine has no use for the key. Keypad digits have codes of their own from 96 up,
  // so keypad 3 is 99 where the number row's 3 is 51.
  int expected;
};

// What each layout's keys deliver for the physical keys the machine uses:
// the Qt key is what the layout types there, the native code is the place.
const Press kPresses[] = {
    {"UK 1", Qt::Key_1, Qt::NoModifier, 10, 49},
    {"UK shift 1", Qt::Key_Exclam, Qt::ShiftModifier, 10, 49},
    {"UK 3", Qt::Key_3, Qt::NoModifier, 12, 51},
    {"UK 0", Qt::Key_0, Qt::NoModifier, 19, 48},
    {"AZERTY 1 (&)", Qt::Key_Ampersand, Qt::NoModifier, 10, 49},
    {"AZERTY 2 (e acute)", Qt::Key_Eacute, Qt::NoModifier, 11, 50},
    {"AZERTY 3 (\")", Qt::Key_QuoteDbl, Qt::NoModifier, 12, 51},
    {"AZERTY 4 (') is a digit, not the cancel key", Qt::Key_Apostrophe, Qt::NoModifier, 13, 52},
    {"AZERTY 0 (a grave)", Qt::Key_Agrave, Qt::NoModifier, 19, 48},
    {"AZERTY shift 1", Qt::Key_1, Qt::ShiftModifier, 10, 49},
    {"AZERTY C", Qt::Key_C, Qt::NoModifier, 54, 67},
    {"QWERTZ 2", Qt::Key_2, Qt::NoModifier, 11, 50},
    {"QWERTZ shift 2", Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, 50},
    {"Dvorak 1", Qt::Key_1, Qt::NoModifier, 10, 49},
    {"Dvorak C by what it types (place of QWERTY I)", Qt::Key_C, Qt::NoModifier, 31, 67},
    {"Dvorak J (place of QWERTY C) does nothing", Qt::Key_J, Qt::NoModifier, 54, -1},
    {"keypad 0 with NumLock", Qt::Key_0, Qt::KeypadModifier, 90, 96},
    {"keypad 0 without NumLock", Qt::Key_Insert, Qt::KeypadModifier, 90, 96},
    {"keypad 1 without NumLock", Qt::Key_End, Qt::KeypadModifier, 87, 97},
    {"keypad 3", Qt::Key_3, Qt::KeypadModifier, 89, 99},
    {"space", Qt::Key_Space, Qt::NoModifier, 65, 32},
    {"F1", Qt::Key_F1, Qt::NoModifier, 67, 112},
    {"UK apostrophe", Qt::Key_Apostrophe, Qt::NoModifier, 48, 192},
    {"UK backquote", Qt::Key_QuoteLeft, Qt::NoModifier, 49, 223},
    {"a letter the machine ignores", Qt::Key_Q, Qt::NoModifier, 24, -1},
    {"Escape for the about box", Qt::Key_Escape, Qt::NoModifier, 9, 27},
    {"Backspace for the name entry", Qt::Key_Backspace, Qt::NoModifier, 22, 8},
    // With no native code (offscreen, other platforms) the typed key decides.
    {"no place: 2", Qt::Key_2, Qt::NoModifier, 0, 50},
    {"no place: keypad 2", Qt::Key_2, Qt::KeypadModifier, 0, 98},
    {"no place: & stays nothing", Qt::Key_Ampersand, Qt::NoModifier, 0, -1},
};

// EXPECT carries on after a mismatch, so one run lists all the wrong rows by their labels.
TEST(KeyMap, NumberKeysWorkByPlaceOnEveryLayout) {
  for (const Press& p : kPresses)
    EXPECT_EQ(vxd::machine_key(p.qt_key, p.modifiers, p.scan_code), p.expected) << p.what;
}

}  // namespace
