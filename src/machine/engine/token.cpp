#include "machine/engine/token.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace vx::token_detail {
namespace {

// Texts are never removed: a token may be copied anywhere and outlive the
// machine that made it. The rules use a few hundred names; a script that sets
// texts of its own adds only those.
struct Pool {
  std::mutex mutex;
  std::deque<std::string> texts;
  std::unordered_map<std::string_view, const std::string*> index;
  Pool() {
    texts.emplace_back();
    index.emplace(std::string_view(texts.back()), &texts.back());
  }
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

const std::string* intern(std::string_view text) {
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  if (auto it = p.index.find(text); it != p.index.end()) return it->second;
  p.texts.emplace_back(text);
  const std::string* stored = &p.texts.back();
  p.index.emplace(std::string_view(*stored), stored);
  return stored;
}

const std::string* intern_into(CacheSlot& slot, const char* text, std::size_t size) {
  slot.key = text;
  slot.text = intern(std::string_view(text, size));
  return slot.text;
}

const std::string* empty_text() {
  static const std::string* empty = intern({});
  return empty;
}

}  // namespace vx::token_detail
