#include "machine/engine/money.h"

#include <cmath>
#include <cstdio>

namespace vx {
namespace {

// "-" when negative, then the decimal digits of magnitude.
NumberText write_whole(bool negative, unsigned long long magnitude) {
  char digits[24];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  NumberText out;
  if (negative) out.buf[out.size++] = '-';
  while (n > 0) out.buf[out.size++] = digits[--n];
  return out;
}

}  // namespace

NumberText fixed_text(float amount) {
  const double v = static_cast<double>(amount);
  // A float times 100 is exact in double, so rounding it to even gives the
  // same two decimals printf would, at a fraction of the cost.
  if (std::fabs(v) < 1e13) {
    const long long cents = static_cast<long long>(round_half_even(v * 100.0));
    const unsigned long long a = static_cast<unsigned long long>(cents < 0 ? -cents : cents);
    NumberText out = write_whole(cents < 0, a / 100);
    out.buf[out.size++] = '.';
    out.buf[out.size++] = static_cast<char>('0' + a % 100 / 10);
    out.buf[out.size++] = static_cast<char>('0' + a % 10);
    return out;
  }
  NumberText out;
  const int n = std::snprintf(out.buf, sizeof out.buf, "%.2f", v);
  out.size = n > 0 ? static_cast<std::size_t>(n) : 0;
  return out;
}

NumberText plain_number_text(float value) {
  const double v = static_cast<double>(value);
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    const long long whole = static_cast<long long>(v);
    return write_whole(whole < 0, static_cast<unsigned long long>(whole < 0 ? -whole : whole));
  }
  NumberText out;
  const int n = std::snprintf(out.buf, sizeof out.buf, "%g", v);
  out.size = n > 0 ? static_cast<std::size_t>(n) : 0;
  return out;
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
