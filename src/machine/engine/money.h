#pragma once
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace vx {

// Amounts are stored as single-precision pounds; every step is worked in
// double precision and rounded to single when stored.
inline float money_add(float a, double b) { return static_cast<float>(static_cast<double>(a) + b); }

// The running payout percentage, money out over money in; the caller makes
// sure money in is above 0. Meters read from a file can be absurd and still
// be numbers (80 out of 1e-38 in), and the quotient then passes the largest
// single: it is held there, keeping its sign, so the bands read it as far
// above every limit rather than as an infinity no comparison can rank.
inline float payout_percentage(float money_out, float money_in) {
  constexpr double kMax = std::numeric_limits<float>::max();
  const double pct = static_cast<double>(money_out) / static_cast<double>(money_in) * 100.0;
  return static_cast<float>(std::clamp(pct, -kMax, kMax));
}

// Rounds to the nearest whole number, halves to even, as nearbyint does in
// the default rounding mode, without the library call (which saves and
// restores the floating-point environment every time): adding and taking
// away 1.5 * 2^52 leaves no fraction bits. Only for |x| below 2^51.
inline double round_half_even(double x) {
  constexpr double kShift = 6755399441055744.0;
  return (x + kShift) - kShift;
}

// A number written into its own small buffer, for the display lines that are
// rewritten several times a play and so are composed without temporaries.
struct NumberText {
  char buf[48];
  std::size_t size = 0;
  std::string_view view() const { return {buf, size}; }
};

// The display lines' "Fixed" notation: two decimals, no thousands separator.
NumberText fixed_text(float amount);
inline std::string fixed(float amount) { return std::string(fixed_text(amount).view()); }

// A short counter or the credits as a plain whole number, e.g. "20".
NumberText plain_number_text(float value);
inline std::string plain_number(float value) {
  return std::string(plain_number_text(value).view());
}

// The regional currency format of a UK desktop: the pound sign before the
// amount, two decimals, commas between thousands, a leading minus
// ("-\xC2\xA31,234.50"). The desktop passes the player's own format instead.
std::string uk_currency(float amount);

// A single written as a plain number the way the operator's screens write
// it: up to seven significant digits, no trailing zeros, exponent form
// outside 1E-04 .. 9999999 ("83.33334", "80", "-7.5", "1E-05").
std::string single_text(float value);

}  // namespace vx
