#include "machine/engine/money.h"

#include <cmath>
#include <cstdio>

namespace vx {

std::string fixed(float amount) {
  const double v = static_cast<double>(amount);
  // A float times 100 is exact in double, so rounding it to even gives the
  // same two decimals printf would, at a fraction of the cost; the money
  // line is rewritten many times a play.
  if (std::fabs(v) < 1e15) {
    const long long cents = static_cast<long long>(std::nearbyint(v * 100.0));
    if (cents == 0) return "0.00";
    const unsigned long long a = static_cast<unsigned long long>(cents < 0 ? -cents : cents);
    std::string s = std::to_string(a / 100);
    s += '.';
    s += static_cast<char>('0' + a % 100 / 10);
    s += static_cast<char>('0' + a % 10);
    return cents < 0 ? "-" + s : s;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string plain_number(float value) {
  const double v = static_cast<double>(value);
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string uk_currency(float amount) {
  const double v = static_cast<double>(amount);
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return std::string("\xC2\xA3") + buf;
  }
  const long long cents = static_cast<long long>(std::nearbyint(v * 100.0));
  const unsigned long long a = static_cast<unsigned long long>(cents < 0 ? -cents : cents);
  const std::string digits = std::to_string(a / 100);
  std::string s = cents < 0 ? "-\xC2\xA3" : "\xC2\xA3";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
    s += digits[i];
  }
  s += '.';
  s += static_cast<char>('0' + a % 100 / 10);
  s += static_cast<char>('0' + a % 10);
  return s;
}

std::string single_text(float value) {
  if (value == 0.0f) return "0";  // never "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  return buf;
}

}  // namespace vx
