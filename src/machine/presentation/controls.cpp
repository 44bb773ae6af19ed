/*
 * Backs the machine's controls and windows: picking lamp pictures, registering properties for
 * scripts, editing text boxes and finding a control by its name. Typed text goes through
 * clean_text before it joins a box's contents, and erase_back then removes it by whole characters.
 * A window builds its name table on the first lookup and probes that same table on later ones.
 * What goes into the NameTable points straight into the controls, so these must stay where they
 * are while it is in use.
 */
#include "machine/presentation/controls.h"

#include "machine/engine/name_table.h"

namespace vx {
namespace control_detail {

// Refills one cache slot, and the pair it held before is looked up afresh next time. The result is
// the slot itself, so take the two pointers from it before another pair lands there.
const LampFaces& find_faces(LampFaces& slot, const char* pair, std::size_t size) {
  const std::string base(pair, size);
  slot.pair = pair;
  slot.size = size;
  slot.lit = token_detail::intern(base + "light");
  slot.dark = token_detail::intern(base + "dark");
  return slot;
}

}  // namespace control_detail

void Control::expose(NameTable& names, const std::string& prefix) const {
  auto* self = const_cast<Control*>(this);
  // Button cmdOK of window About gives "About.cmdOK." here; on the main board the prefix is empty.
  const std::string p = prefix + name + ".";
  switch (kind) {
    case ControlKind::LampButton:
    case ControlKind::PictureBox:
      names.add(p + "picture", &self->picture);
      names.add(p + "enabled", &self->enabled);
      names.add(p + "visible", &self->visible);
      break;
    case ControlKind::Label:
      names.add(p + "caption", &self->caption);
      names.add(p + "backcolor", &self->backcolor);
      names.add(p + "forecolor", &self->forecolor);
      names.add(p + "enabled", &self->enabled);
      names.add(p + "visible", &self->visible);
      break;
    case ControlKind::DisplayLine:
      names.add(p + "caption", &self->caption);
      names.add(p + "activecolor", &self->activecolor);
      names.add(p + "charspace", &self->charspace);
      names.add(p + "blink", &self->blink);
      names.add(p + "visible", &self->visible);
      break;
    case ControlKind::TextBox:
      // Text set from outside leaves nothing selected, as a text box does
      // when a program sets its text.
      names.add(p + "text", NameTable::Custom{[self] { return NameTable::quote(self->text); },
                                              [self](std::string_view v) {
                                                // A value that fails to unquote is refused and
                                                // leaves text and selection as they were.
                                                auto t = NameTable::unquote(v);
                                                if (!t) return false;
                                                self->text = std::move(*t);
                                                self->text_selected = false;
                                                return true;
                                              }});
      names.add(p + "backcolor", &self->backcolor);
      names.add(p + "forecolor", &self->forecolor);
      names.add(p + "enabled", &self->enabled);
      names.add(p + "visible", &self->visible);
      break;
    case ControlKind::Shape:
      names.add(p + "top", &self->top);
      names.add(p + "visible", &self->visible);
      break;
    case ControlKind::CommandButton:
      names.add(p + "caption", &self->caption);
      names.add(p + "enabled", &self->enabled);
      names.add(p + "visible", &self->visible);
      break;
  }
}

namespace {

// The length of the UTF-8 sequence that starts at s[i], or 0 when the bytes
// there are not a well-formed character (overlong forms and surrogates
// included).
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  std::size_t n = 0;
  if (c < 0x80) return 1;
  // C0 and C1 could only start overlong forms and F5 upwards lies past U+10FFFF, so none of them
  // is accepted as a lead byte.
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  else
    return 0;
  // A sequence cut off by the end of the text counts as malformed; this check also keeps the loop
  // below inside the view.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((b(k) & 0xC0) != 0x80) return 0;
  if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
  if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogates
  if (c == 0xF0 && b(1) < 0x90) return 0;   // overlong
  if (c == 0xF4 && b(1) >= 0x90) return 0;  // past U+10FFFF
  return n;
}

bool is_control_character(std::string_view ch) {
  const auto c = static_cast<unsigned char>(ch[0]);
  if (c < 0x20 || c == 0x7F) return true;
  // C1 controls, U+0080..U+009F.
  return ch.size() == 2 && c == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

}  // namespace

std::string clean_text(std::string_view utf8, bool controls_as_spaces) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = utf8_length(utf8, i);
    // Only one byte is skipped, so a good character after a broken one survives: E2 82 41 gives
    // two U+FFFD and then A.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    const std::string_view ch = utf8.substr(i, n);
    if (!is_control_character(ch))
      out += ch;
    else if (controls_as_spaces)
      out += ' ';
    i += n;
  }
  return out;
}

void Control::type_text(std::string_view utf8) {
  if (text_selected) {
    text.clear();
    text_selected = false;
  }
  // Each call is cleaned by itself, so a character of several bytes must arrive whole in one call.
  text += clean_text(utf8, false);
}

void Control::erase_back() {
  if (text_selected) {
    text.clear();
    text_selected = false;
    return;
  }
  if (text.empty()) return;
  // Steps back over continuation bytes to the lead byte: for "a£", three bytes long, end goes from
  // 2 to 1 and "a" is left.
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

namespace {

// Control names are short: their length and their first and last eight
// bytes tell them apart well enough for a table kept at most half full.
std::uint64_t name_hash(std::string_view s) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
  std::uint64_t h = (s.size() + 1) * kMix;
  // Up to 15 bytes the two reads overlap: cmdSysInfo gives "cmdSysIn" and "dSysInfo". Shorter
  // names are mixed byte by byte, since an eight-byte read would run past their end.
  if (s.size() >= 8) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, s.data(), 8);
    std::memcpy(&tail, s.data() + s.size() - 8, 8);
    h = (h ^ head) * kMix;
    h = (h ^ tail) * kMix;
  } else {
    for (const char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * kMix;
  }
  return h ^ (h >> 32);
}

}  // namespace

void Window::index() const {
  // At least 8 slots, doubled until half or more stay empty: 13 controls need 26, so bits becomes
  // 5 and the table has 32.
  unsigned bits = 3;
  while ((std::size_t{1} << bits) < 2 * controls.size()) ++bits;
  slot_bits_ = bits;
  slots_.assign(std::size_t{1} << bits, nullptr);
  const std::size_t mask = slots_.size() - 1;
  for (Control* c : controls) {
    std::size_t i = static_cast<std::size_t>(name_hash(c->name) >> (64 - bits));
    // The first of two controls of one name answers, as a search in order would.
    while (slots_[i] && slots_[i]->name != c->name) i = (i + 1) & mask;
    if (!slots_[i]) slots_[i] = c;
  }
  indexed_ = controls.size();
}

Control* Window::control(std::string_view control_name) const {
  if (indexed_ != controls.size() || slots_.empty()) index();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(name_hash(control_name) >> (64 - slot_bits_));
  // Ends at an empty slot at the latest, and the half-full limit makes sure there is one.
  while (Control* c = slots_[i]) {
    if (c->name == control_name) return c;
    i = (i + 1) & mask;
  }
  return nullptr;
}

void Window::expose(NameTable& names) {
  names.add(name + ".loaded", &loaded);
  names.add(name + ".visible", &visible);
  names.add(name + ".active", &active);
  names.add(name + ".caption", &caption);
  for (const Control* c : controls) c->expose(names, prefix());
}

}  // namespace vx
