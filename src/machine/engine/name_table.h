#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vx {

// The machine's names as a script sees them: every variable, control property
// and timer property, each readable and writable by its own name. Values are
// printed in the shortest form that reads back to the same stored value.
class NameTable {
 public:
  struct Custom {
    std::function<std::string()> get;           // already formatted
    std::function<bool(std::string_view)> set;  // false when the text does not fit
  };
  // A value the rules keep in a type of its own (a flag, a picture name) but
  // that reads, prints and compares exactly as a text does.
  struct Text {
    void* object;
    std::string_view (*read)(const void* object);
    void (*write)(void* object, std::string_view text);
  };
  using Ref = std::variant<float*, std::int16_t*, std::int32_t*, std::uint32_t*, std::string*,
                           bool*, Custom, Text>;

  // A name registered twice would silently hide the first holder (a second
  // window's display line over the first), so that is refused with std::logic_error.
  void add(const std::string& name, Ref ref);
  // Any type with text() and assign(std::string_view) registers as a text.
  template <class T>
  requires requires(T& t, std::string_view s) {
    { t.text() } -> std::convertible_to<std::string_view>;
    t.assign(s);
  }
  void add(const std::string& name, T* value) {
    add(name,
        Text{value,
             [](const void* o) -> std::string_view { return static_cast<const T*>(o)->text(); },
             [](void* o, std::string_view v) { static_cast<T*>(o)->assign(v); }});
  }
  bool has(const std::string& name) const { return names_.count(name) != 0; }
  const std::map<std::string, Ref>& all() const { return names_; }

  // The value as printed by `print` (texts quoted and escaped).
  std::optional<std::string> get(const std::string& name) const;
  // Parses `value` as the name's own type; false for an unknown name or a value of the wrong form.
  bool set(const std::string& name, std::string_view value);
  // Compares `value`, read as the name's own type, with the stored value.
  std::optional<bool> equals(const std::string& name, std::string_view value) const;

  static std::string format(float v);
  // A whole number as an int16 variable reads it (any notation of a whole value).
  static std::optional<std::int16_t> parse_int16(std::string_view text);
  // "name[i]", the script name of an element of an array variable.
  static std::string indexed(std::string_view name, int i);
  // A text in double quotes, with \" and \\ escaped and control characters
  // written as \xHH.
  static std::string quote(std::string_view text);
  // Reads a script value: a double-quoted text with \", \\ and \xHH escapes,
  // or the bare word.
  static std::optional<std::string> unquote(std::string_view text);

 private:
  std::map<std::string, Ref> names_;
};

}  // namespace vx
