#include "desktop/key_map.h"

#include "machine/core/keys.h"

namespace vxd {
namespace {

using vx::keys::kPad0;
constexpr int kDigit0 = vx::keys::k0;

// Native key codes of the top-row digits (1..9 then 0) and of the keypad's
// digits, the same on every layout.
int digit_by_place(quint32 scan_code) {
  if (scan_code >= 10 && scan_code <= 19) return kDigit0 + static_cast<int>(scan_code - 9) % 10;
  switch (scan_code) {
    case 90:
      return kPad0;
    case 87:
      return kPad0 + 1;
    case 88:
      return kPad0 + 2;
    case 89:
      return kPad0 + 3;
    case 83:
      return kPad0 + 4;
    case 84:
      return kPad0 + 5;
    case 85:
      return kPad0 + 6;
    case 79:
      return kPad0 + 7;
    case 80:
      return kPad0 + 8;
    case 81:
      return kPad0 + 9;
    default:
      return -1;
  }
}

}  // namespace

int machine_key(int qt_key, Qt::KeyboardModifiers modifiers, quint32 scan_code) {
  if (const int by_place = digit_by_place(scan_code); by_place >= 0) return by_place;
  const bool keypad = modifiers & Qt::KeypadModifier;
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
    return (keypad ? kPad0 : kDigit0) + (qt_key - Qt::Key_0);
  switch (qt_key) {
    case Qt::Key_Space:
      return vx::keys::kSpace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vx::keys::kEnter;
    case Qt::Key_C:
      return vx::keys::kC;
    case Qt::Key_F1:
      return vx::keys::kF1;
    case Qt::Key_Escape:
      return vx::keys::kEscape;  // the about box's cancel button
    case Qt::Key_Backspace:
      return vx::keys::kBackspace;  // editing the name entry
    case Qt::Key_Apostrophe:
      return vx::keys::kOem3;  // the key beside Enter on a UK keyboard
    case Qt::Key_QuoteLeft:
      return vx::keys::kOem8;  // the key left of 1 on a UK keyboard
    default:
      return -1;
  }
}

}  // namespace vxd
