#include "machine/presentation/controls.h"

#include "machine/engine/name_table.h"

namespace vx {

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
