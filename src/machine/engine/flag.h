#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace vx {

// A setting or state the rules spell as one of two words ("yes"/"no",
// "true"/"false", ...). It keeps the word as a small number, so the rules'
// tests and assignments cost a byte compare, and still reads and prints as
// the word. A script or a data file may put any other text in it; that text
// is kept as given and matches neither word, so `x == "yes"` and
// `x != "no"` stay two different tests, as the rules intend.
template <class Words>
class Flag {
 public:
  Flag() = default;  // the empty text: neither word
  Flag(const char* text) { assign(text); }
  explicit Flag(std::string_view text) { assign(text); }
  Flag& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  Flag& operator=(const char* text) {
    assign(text);
    return *this;
  }

  [[gnu::always_inline]] void assign(std::string_view text) {
    if (text == Words::first) {
      word_ = Word::First;
    } else if (text == Words::second) {
      word_ = Word::Second;
    } else {
      word_ = Word::Other;
      other_.assign(text);
    }
  }

  std::string_view text() const {
    switch (word_) {
      case Word::First:
        return Words::first;
      case Word::Second:
        return Words::second;
      case Word::Other:
        break;
    }
    return other_;
  }

  // Inlined so that a test against one of the two words folds to a byte compare.
  [[gnu::always_inline]] friend bool operator==(const Flag& f, std::string_view text) {
    if (text == Words::first) return f.word_ == Word::First;
    if (text == Words::second) return f.word_ == Word::Second;
    return f.word_ == Word::Other && f.other_ == text;
  }
  [[gnu::always_inline]] friend bool operator==(const Flag& f, const char* text) {
    return f == std::string_view(text);
  }
  friend bool operator==(const Flag& a, const Flag& b) { return a.text() == b.text(); }
  friend std::ostream& operator<<(std::ostream& os, const Flag& f) { return os << f.text(); }

 private:
  enum class Word : std::uint8_t { Other, First, Second };
  Word word_ = Word::Other;
  std::string other_;  // only while word_ is Other
};

struct YesNoWords {
  static constexpr std::string_view first = "yes";
  static constexpr std::string_view second = "no";
};
struct TrueFalseWords {
  static constexpr std::string_view first = "true";
  static constexpr std::string_view second = "false";
};
struct OnOffWords {
  static constexpr std::string_view first = "on";
  static constexpr std::string_view second = "off";
};
struct CurrencyWords {
  static constexpr std::string_view first = "gbp";
  static constexpr std::string_view second = "usd";
};

using YesNo = Flag<YesNoWords>;
using TrueFalse = Flag<TrueFalseWords>;
using OnOff = Flag<OnOffWords>;
using Currency = Flag<CurrencyWords>;

}  // namespace vx
