#include "machine/presentation/controls.h"

#include <cstdint>
#include <cstring>

#include "machine/engine/name_table.h"

namespace vx {
namespace {

struct LampFaces {
  const char* pair = nullptr;
  Picture lit, dark;
};
constexpr std::size_t kFaceSlots = 64;
// The rules name a pair by a literal; its two faces are looked up once per
// literal (and checked against the text, as a buffer may change).
thread_local LampFaces faces_cache[kFaceSlots];

const LampFaces& faces(const char* pair) {
  const auto address = reinterpret_cast<std::uintptr_t>(pair);
  LampFaces& slot = faces_cache[(address ^ (address >> 7)) % kFaceSlots];
  if (slot.pair == pair) {
    const std::string& lit = slot.lit;
    const std::size_t n = lit.size() - 5;  // without "light"
    if (std::strncmp(lit.c_str(), pair, n) == 0 && pair[n] == '\0') return slot;
  }
  const std::string base(pair);
  slot.pair = pair;
  slot.lit = Picture(base + "light");
  slot.dark = Picture(base + "dark");
  return slot;
}

}  // namespace

void Control::light(const char* pair) { picture = faces(pair).lit; }
void Control::dark(const char* pair) { picture = faces(pair).dark; }

void Control::expose(NameTable& names, const std::string& prefix) const {
  auto* self = const_cast<Control*>(this);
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
  }
}

Control* Window::control(const std::string& control_name) const {
  for (Control* c : controls)
    if (c->name == control_name) return c;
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
