#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace vx {

namespace token_detail {
// The one stored copy of a text, shared by every token that holds it.
const std::string* intern(std::string_view text);
const std::string* empty_text();

// The rules name pictures by literals, and a literal keeps its address, so
// the last answers are remembered by address. One table per thread, so two
// machines on two threads never share a slot.
struct CacheSlot {
  const char* key = nullptr;
  const std::string* text = nullptr;
};
inline constexpr std::size_t kCacheSlots = 512;  // indexed by the top 9 bits of a hash
inline thread_local CacheSlot cache[kCacheSlots];
const std::string* intern_into(CacheSlot& slot, const char* text, std::size_t size);

// Inlined, so that for a literal the size and the check below are constants.
[[gnu::always_inline]] inline const std::string* intern_literal(const char* text,
                                                                std::size_t size) {
  const auto address = reinterpret_cast<std::uintptr_t>(text);
  CacheSlot& slot = cache[(address * 0x9E3779B97F4A7C15u) >> 55];
  // The address alone is not enough: a buffer may hold another text by now.
  if (slot.key == text && slot.text->size() == size &&
      std::memcmp(slot.text->data(), text, size) == 0)
    return slot.text;
  return intern_into(slot, text, size);
}
}  // namespace token_detail

// A name the rules hand around whole, a picture name or a reel symbol: one
// stored copy of each text, so a copy or a comparison between two tokens
// costs a pointer. It reads as its text wherever a std::string is wanted.
class Token {
 public:
  Token() : text_(token_detail::empty_text()) {}
  Token(const char* text)
      : text_(token_detail::intern_literal(text, std::char_traits<char>::length(text))) {}
  Token(const std::string& text) : text_(token_detail::intern(text)) {}
  explicit Token(std::string_view text) : text_(token_detail::intern(text)) {}

  Token& operator=(std::string_view text) {
    text_ = token_detail::intern(text);
    return *this;
  }
  Token& operator=(const std::string& text) {
    text_ = token_detail::intern(text);
    return *this;
  }
  Token& operator=(const char* text) {
    text_ = token_detail::intern_literal(text, std::char_traits<char>::length(text));
    return *this;
  }
  void assign(std::string_view text) { text_ = token_detail::intern(text); }
  // A token for a text the pool already holds (from intern()).
  static Token stored(const std::string* text) { return Token(text, 0); }

  const std::string& text() const { return *text_; }
  operator const std::string&() const { return *text_; }

  friend bool operator==(const Token& a, const Token& b) { return a.text_ == b.text_; }
  friend bool operator==(const Token& a, std::string_view b) { return *a.text_ == b; }
  friend bool operator==(const Token& a, const char* b) { return *a.text_ == std::string_view(b); }
  friend bool operator==(const Token& a, const std::string& b) { return *a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& os, const Token& t) { return os << *t.text_; }

 private:
  Token(const std::string* text, int) : text_(text) {}
  const std::string* text_;
};

// The picture a control shows, by its name in the picture store.
using Picture = Token;
// A reel symbol on the win line ("cherry", "bell", ...).
using Symbol = Token;

}  // namespace vx
