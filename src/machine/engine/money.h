#pragma once
#include <string>

namespace vx {

// Amounts are stored as single-precision pounds; every step is worked in
// double precision and rounded to single when stored.
inline float money_add(float a, double b) { return static_cast<float>(static_cast<double>(a) + b); }

// The display lines' "Fixed" notation: two decimals, no thousands separator.
std::string fixed(float amount);

// A short counter or the credits as a plain whole number, e.g. "20".
std::string plain_number(float value);

}  // namespace vx
