#pragma once
#include <QLocale>
#include <functional>
#include <string>

namespace vxd {

// The player's currency format for the statistics screen and the high-score
// table: the given locale's sign and two decimals. A locale that has no
// currency of its own (the C locale of a session without LANG) gets the
// machine's own UK format.
std::function<std::string(float)> regional_currency(const QLocale& locale = QLocale::system());

}  // namespace vxd
