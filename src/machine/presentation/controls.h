#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "machine/engine/token.h"

namespace vx {

class NameTable;

// The text as valid UTF-8: bytes that are not UTF-8 become U+FFFD, and
// control characters (C0, DEL, C1) are dropped or, with controls_as_spaces,
// become spaces.
std::string clean_text(std::string_view utf8, bool controls_as_spaces);

// What a control is decides which of its properties a script and the front
// end see; the machine keeps every face as plain data.
enum class ControlKind {
  LampButton,
  PictureBox,
  Label,
  DisplayLine,
  TextBox,
  Shape,
  CommandButton
};

namespace control_detail {
// The two faces of a lamp pair, found once per literal that names the pair.
struct LampFaces {
  const char* pair = nullptr;
  std::size_t size = 0;
  const std::string* lit = nullptr;  // stored texts, so the table needs no set-up
  const std::string* dark = nullptr;
};
inline constexpr std::size_t kFaceSlots = 256;  // indexed by the top 8 bits of a hash
inline thread_local LampFaces faces_cache[kFaceSlots];
const LampFaces& find_faces(LampFaces& slot, const char* pair, std::size_t size);

[[gnu::always_inline]] inline const LampFaces& faces(const char* pair) {
  const std::size_t size = std::char_traits<char>::length(pair);
  const auto address = reinterpret_cast<std::uintptr_t>(pair);
  LampFaces& slot = faces_cache[(address * 0x9E3779B97F4A7C15u) >> 56];
  // Checked against the text as well: a buffer may hold another pair by now.
  if (slot.pair == pair && slot.size == size && std::memcmp(slot.lit->data(), pair, size) == 0)
    return slot;
  return find_faces(slot, pair, size);
}
}  // namespace control_detail

struct Control {
  Control(ControlKind k, std::string n) : kind(k), name(std::move(n)) {}

  ControlKind kind;
  std::string name;
  Picture picture;  // the store picture shown, by name
  std::string caption;
  bool enabled = true;
  bool visible = true;
  std::uint32_t backcolor = 0;  // 0x00BBGGRR
  std::uint32_t forecolor = 0;
  std::uint32_t activecolor = 0x0000FF;
  std::int16_t charspace = 0;
  bool blink = false;
  // A text box's contents; a locked one shows text the player cannot change.
  std::string text;
  bool locked = false;
  // The whole text is selected, as when the box has just taken the focus:
  // the next character typed replaces it.
  bool text_selected = false;
  // A shape's top edge in twips; the front end places everything else.
  std::int32_t top = 0;

  // Lamp faces come in pairs named "<pair>light" and "<pair>dark".
  void light(const char* pair) { picture = Picture::stored(control_detail::faces(pair).lit); }
  void dark(const char* pair) { picture = Picture::stored(control_detail::faces(pair).dark); }
  void light(const std::string& pair) { light(pair.c_str()); }
  void dark(const std::string& pair) { dark(pair.c_str()); }
  bool shows(const Picture& store_picture) const { return picture == store_picture; }
  // Takes the mouse only when enabled and visible, like a real picture box.
  bool accepts_press() const { return enabled && visible; }
  // A text box the player can type into now.
  bool takes_typing() const {
    return kind == ControlKind::TextBox && enabled && visible && !locked;
  }
  // Typing into a text box: characters replace a selection and go on at the
  // end. Control characters are not typed; bytes that are not UTF-8 arrive
  // as U+FFFD, so the text is always valid UTF-8.
  void type_text(std::string_view utf8);
  // The backspace key: the selection, or the last character.
  void erase_back();

  // Registers the control's properties as "<prefix><name>.<property>".
  void expose(NameTable& names, const std::string& prefix = {}) const;
};

// A lamp pair's two faces found once, for the rules that change a lamp on
// every tick: setting a face is then a copy, and asking which one shows a
// comparison of two tokens.
struct LampPair {
  explicit LampPair(const char* pair)
      : lit(Picture::stored(control_detail::faces(pair).lit)),
        dark(Picture::stored(control_detail::faces(pair).dark)) {}
  void light(Control& c) const { c.picture = lit; }
  void darken(Control& c) const { c.picture = dark; }
  Picture lit;
  Picture dark;
};

// What a window does with the player's input. Each board and side screen
// takes its own presses and keys; the machine routes them to it.
class WindowInput {
 public:
  virtual ~WindowInput() = default;
  // A mouse-down on an enabled, visible control of the window; false when
  // the control does nothing with it.
  virtual bool press(Control& control) = 0;
  // A key, seen by the window before any of its controls.
  virtual void key_down(int code) = 0;
  // The window has become the active one.
  virtual void activated() {}
  // Another window has become the active one.
  virtual void deactivated() {}
  // The window's close box; false when the window has none or keeps open.
  virtual bool close_box() { return false; }
};

// A machine window: its flags and the controls the front end draws.
struct Window {
  explicit Window(std::string n) : name(std::move(n)) {}
  std::string name;
  std::string caption;
  bool loaded = false;
  bool visible = false;
  bool active = false;
  std::vector<Control*> controls;
  WindowInput* input = nullptr;
  // The control the keyboard types into, when the window has one.
  Control* focus = nullptr;

  // The main board's names are bare; every other window's carry its name.
  std::string prefix() const { return name == "main" ? std::string() : name + "."; }
  Control* control(std::string_view control_name) const;
  // The window's flags and every control's properties.
  void expose(NameTable& names);

 private:
  // Controls by name in an open-addressed table of a power-of-two size, made
  // when first asked for and again when controls grew: a press names its
  // control, and a general-purpose hash of the name cost more than the rest
  // of the press.
  void index() const;
  mutable std::vector<Control*> slots_;
  mutable unsigned slot_bits_ = 0;
  mutable std::size_t indexed_ = 0;
};

}  // namespace vx
