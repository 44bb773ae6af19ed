/*
 * Gives access by name, as text, to variables that live elsewhere. A name is registered once with
 * a reference; reading, writing and comparing then look it up and visit that reference, so its
 * type picks the text format. Numbers share one parser, and strings are printed quoted and escaped
 * so that they can be read back. The table stores pointers, so a registered object must stay alive
 * as long as its name is used.
 */
#include "machine/engine/name_table.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace vx {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be one number: "12x" fails because strtod stops before the end. The
// copy supplies the terminating zero that strtod needs and a string_view lacks.
std::optional<double> parse_number(std::string_view s) {
  s = trim(s);
  if (s.empty()) return std::nullopt;
  std::string text(s);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

// Goes through double, so "1e3" and "5.0" are accepted as whole numbers and "2.5" is not. The
// range test must precede the cast, since converting an out-of-range double is undefined: "40000"
// is refused for an int16. NaN already fails the floor comparison.
template <typename Int>
std::optional<Int> parse_int(std::string_view s) {
  auto v = parse_number(s);
  if (!v || std::floor(*v) != *v) return std::nullopt;
  if (*v < static_cast<double>(std::numeric_limits<Int>::min()) ||
      *v > static_cast<double>(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(*v);
}

std::optional<bool> parse_flag(std::string_view s) {
  s = trim(s);
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

}  // namespace

void NameTable::add(const std::string& name, Ref ref) {
  // emplace leaves an existing entry untouched and reports false, so a duplicate name throws
  // instead of redirecting the first one.
  if (!names_.emplace(name, std::move(ref)).second)
    throw std::logic_error("name registered twice: " + name);
}

std::optional<std::int16_t> NameTable::parse_int16(std::string_view text) {
  return parse_int<std::int16_t>(text);
}

std::string NameTable::format(float v) {
  if (v == 0.0f) return std::signbit(v) ? "-0" : "0";
  char buf[64];
  // Writes the shortest digits that read back as the same float, so 0.1f gives "0.1". No
  // terminating zero is written, hence the end pointer.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string NameTable::indexed(std::string_view name, int i) {
  std::string s(name);
  s += '[';
  s += std::to_string(i);
  s += ']';
  return s;
}

std::string NameTable::quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // in the test below.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      // A control character printed raw could steer the terminal showing a
      // bug report's replay; as \xHH it reads back to itself.
      out += "\\x";
      // High digit first: a tab, 0x09, becomes \x09.
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Text without an opening quote is taken as it stands, after trimming. Once a quote opens, it must
// close at the very end: a missing closing quote or anything after it gives nullopt.
std::optional<std::string> NameTable::unquote(std::string_view text) {
  text = trim(text);
  if (text.empty() || text.front() != '"') return std::string(text);
  std::string out;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    // Needs two hex digits, so \x41 becomes "A". Otherwise the next branch drops the backslash and
    // keeps the character after it, which also undoes \" and \\.
    if (c == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hex_digit(text[i + 2]) >= 0 &&
        hex_digit(text[i + 3]) >= 0) {
      out += static_cast<char>(hex_digit(text[i + 2]) * 16 + hex_digit(text[i + 3]));
      i += 3;
    } else if (c == '\\' && i + 1 < text.size()) {
      out += text[++i];
    } else if (c == '"') {
      if (i + 1 != text.size()) return std::nullopt;
      return out;
    } else {
      out += c;
    }
  }
  return std::nullopt;  // no closing quote
}

std::optional<std::string> NameTable::get(const std::string& name) const {
  auto it = names_.find(name);
  if (it == names_.end()) return std::nullopt;
  struct Visitor {
    std::string operator()(float* p) const { return format(*p); }
    std::string operator()(std::int16_t* p) const { return std::to_string(*p); }
    std::string operator()(std::int32_t* p) const { return std::to_string(*p); }
    std::string operator()(std::uint32_t* p) const { return std::to_string(*p); }
    std::string operator()(std::string* p) const { return quote(*p); }
    std::string operator()(bool* p) const { return *p ? "true" : "false"; }
    std::string operator()(const Custom& c) const { return c.get(); }
    std::string operator()(const Text& t) const { return quote(t.read(t.object)); }
  };
  return std::visit(Visitor{}, it->second);
}

// False means an unknown name or a value that does not parse; a variable held by pointer then
// keeps its old value.
bool NameTable::set(const std::string& name, std::string_view value) {
  auto it = names_.find(name);
  if (it == names_.end()) return false;
  struct Visitor {
    std::string_view value;
    bool operator()(float* p) const {
      auto v = parse_number(value);
      if (!v) return false;
      *p = static_cast<float>(*v);
      return true;
    }
    bool operator()(std::int16_t* p) const {
      auto v = parse_int<std::int16_t>(value);
      if (v) *p = *v;
      return v.has_value();
    }
    bool operator()(std::int32_t* p) const {
      auto v = parse_int<std::int32_t>(value);
      if (v) *p = *v;
      return v.has_value();
    }
    bool operator()(std::uint32_t* p) const {
      auto v = parse_int<std::uint32_t>(value);
      if (v) *p = *v;
      return v.has_value();
    }
    bool operator()(std::string* p) const {
      auto v = unquote(value);
      if (v) *p = *v;
      return v.has_value();
    }
    bool operator()(bool* p) const {
      auto v = parse_flag(value);
      if (v) *p = *v;
      return v.has_value();
    }
    // A custom entry with no setter is read-only, so the empty function is tested before the call.
    bool operator()(const Custom& c) const { return c.set && c.set(value); }
    bool operator()(const Text& t) const {
      auto v = unquote(value);
      if (v) t.write(t.object, *v);
      return v.has_value();
    }
  };
  return std::visit(Visitor{value}, it->second);
}

// An unknown name gives nullopt, whereas a value that does not parse for the type simply compares
// as false.
std::optional<bool> NameTable::equals(const std::string& name, std::string_view value) const {
  auto it = names_.find(name);
  if (it == names_.end()) return std::nullopt;
  struct Visitor {
    std::string_view value;
    const NameTable& self;
    const std::string& name;
    bool operator()(float* p) const {
      auto v = parse_number(value);
      // Narrowed to float first: 0.1 as a double differs from 0.1f, so "0.1" would otherwise never
      // match.
      return v && static_cast<float>(*v) == *p;
    }
    bool operator()(std::int16_t* p) const {
      // Compared as double without a range check, so "2.5" or "40000" is just unequal.
      auto v = parse_number(value);
      return v && *v == *p;
    }
    bool operator()(std::int32_t* p) const {
      auto v = parse_number(value);
      return v && *v == *p;
    }
    bool operator()(std::uint32_t* p) const {
      auto v = parse_number(value);
      return v && *v == *p;
    }
    bool operator()(std::string* p) const {
      auto v = unquote(value);
      return v && *v == *p;
    }
    bool operator()(bool* p) const {
      auto v = parse_flag(value);
      return v && *v == *p;
    }
    bool operator()(const Custom& c) const {
      // Custom names print in their own form; compare through that form, with
      // numbers compared by value so "1.0" matches "1".
      const std::string actual = c.get();
      if (actual == std::string(trim(value))) return true;
      auto a = parse_number(actual);
      auto b = parse_number(value);
      if (a && b) return *a == *b;
      // Last try, for entries that print quoted: a bare abc is quoted again and so matches "abc"
      // in quotes.
      auto q = unquote(value);
      return q && quote(*q) == actual;
    }
    bool operator()(const Text& t) const {
      auto v = unquote(value);
      return v && *v == t.read(t.object);
    }
  };
  return std::visit(Visitor{value, *this, name}, it->second);
}

}  // namespace vx
