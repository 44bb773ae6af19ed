/*
 * Checks that regional_currency turns a locale into a formatter for amounts with two decimals, and
 * that the C locale gets the United Kingdom form.
 */
#include "desktop/regional.h"

#include <gtest/gtest.h>

namespace vxd {
namespace {

TEST(RegionalCurrency, TheLocalesSignAndTwoDecimalsOrTheUkFormat) {
  // The pound sign stands in a literal of its own because a hex escape would swallow the digits
  // after it.
  const struct {
    QLocale locale;
    float amount;
    const char* text;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedKingdom), 1234.5f,
       "\xC2\xA3"
       "1,234.50"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), 0.0f,
       "\xC2\xA3"
       "0.00"},
      {QLocale(QLocale::English, QLocale::UnitedStates), 20.0f, "$20.00"},
      {QLocale(QLocale::German, QLocale::Germany), 15.0f, "15,00\xC2\xA0\xE2\x82\xAC"},
      {QLocale::c(), 1234.5f,
       "\xC2\xA3"
       "1,234.50"},
      {QLocale::c(), -0.2f,
       "-\xC2\xA3"
       "0.20"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(regional_currency(c.locale)(c.amount), c.text) << c.locale.name().toStdString();
}

}  // namespace
}  // namespace vxd
