#include "machine/engine/money.h"

#include <cmath>
#include <cstdio>

namespace vx {

std::string fixed(float amount) {
  char buf[64];
  double v = static_cast<double>(amount);
  if (v == 0.0) v = 0.0;  // never print "-0.00"
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s(buf);
  if (s == "-0.00") s = "0.00";
  return s;
}

std::string plain_number(float value) {
  char buf[64];
  const double v = static_cast<double>(value);
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace vx
