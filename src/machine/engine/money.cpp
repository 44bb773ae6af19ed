#include "machine/engine/money.h"

#include <cmath>
#include <cstdio>

namespace vx {
namespace {

// Appends "-" when negative, then the decimal digits of magnitude. Each
// function below builds its one result in place: a second result object in
// another branch would cost a copy of the whole buffer on every return.
void append_whole(NumberText& out, bool negative, unsigned long long magnitude) {
  if (negative) out.buf[out.size++] = '-';
  std::size_t n = 1;
  for (unsigned long long rest = magnitude / 10; rest != 0; rest /= 10) ++n;
  out.size += n;
  char* p = out.buf + out.size;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
}

void append_printf(NumberText& out, const char* format, double v) {
  const int n = std::snprintf(out.buf, sizeof out.buf, format, v);
  out.size = n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

NumberText fixed_text(float amount) {
  NumberText out;
  const double v = static_cast<double>(amount);
  // A float times 100 is exact in double, so rounding it to even gives the
  // same two decimals printf would, at a fraction of the cost.
  if (std::fabs(v) < 1e13) {
    const long long cents = static_cast<long long>(round_half_even(v * 100.0));
    const unsigned long long a = static_cast<unsigned long long>(cents < 0 ? -cents : cents);
    append_whole(out, cents < 0, a / 100);
    out.buf[out.size++] = '.';
    out.buf[out.size++] = static_cast<char>('0' + a % 100 / 10);
    out.buf[out.size++] = static_cast<char>('0' + a % 10);
  } else {
    append_printf(out, "%.2f", v);
  }
  return out;
}

NumberText plain_number_text(float value) {
  NumberText out;
  const double v = static_cast<double>(value);
  // Below 1e15 the conversion is exact, so it gives back v exactly when v is whole.
  if (std::fabs(v) < 1e15 && v == static_cast<double>(static_cast<long long>(v))) {
    const long long whole = static_cast<long long>(v);
    append_whole(out, whole < 0, static_cast<unsigned long long>(whole < 0 ? -whole : whole));
  } else {
    append_printf(out, "%g", v);
  }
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
