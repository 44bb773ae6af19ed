#pragma once
#include <Qt>
#include <QtGlobal>

namespace vxd {

// The machine's key code (Windows virtual-key numbering) for a key press, or
// -1 for a key the machine never acts on. The number keys are read by their
// place on the keyboard, so 1, 2, 3 and 0 work on any layout, with or without
// Shift (an AZERTY top row types & é " ... unshifted); letters and the other
// keys by what they type. `scan_code` is the native key code of X11 and
// Wayland (evdev + 8); 0 when the platform gives none.
int machine_key(int qt_key, Qt::KeyboardModifiers modifiers, quint32 scan_code);

}  // namespace vxd
