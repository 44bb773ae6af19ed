/*
 * Picks the money formatter once, when called; the returned function keeps its own copy of the
 * locale, so the caller's may go.
 */
#include "desktop/regional.h"

#include "machine/engine/money.h"

namespace vxd {

std::function<std::string(float)> regional_currency(const QLocale& locale) {
  if (locale.language() == QLocale::C || locale.currencySymbol().isEmpty()) return vx::uk_currency;
  return [locale](float amount) {
    return locale.toCurrencyString(static_cast<double>(amount), QString(), 2).toStdString();
  };
}

}  // namespace vxd
