/*
 * Keeps at most one message box open and routes its answer to a callback. The three public openers
 * differ in buttons, icon and callback wrapper, and share show, which numbers the box.
 */
#include "machine/engine/dialogs.h"

namespace vx {

// Replaces a box that is still open; its callback is dropped without being called.
void Dialogs::show(MessageBox box) {
  box.id = ++last_id_;
  open_ = std::move(box);
}

void Dialogs::ask(std::string title, std::string text, std::function<void()> on_yes) {
  show({std::move(title), std::move(text), MessageBox::Buttons::YesOrNo, MessageBox::Icon::Question,
        [on_yes = std::move(on_yes)](Answer a) {
          if (a == Answer::Yes && on_yes) on_yes();
        }});
}

void Dialogs::warn(std::string title, std::string text, std::function<void()> on_ok) {
  show({std::move(title), std::move(text), MessageBox::Buttons::Ok, MessageBox::Icon::Warning,
        [on_ok = std::move(on_ok)](Answer) {
          if (on_ok) on_ok();
        }});
}

void Dialogs::inform(std::string title, std::string text, std::function<void()> on_ok) {
  show({std::move(title), std::move(text), MessageBox::Buttons::Ok, MessageBox::Icon::None,
        [on_ok = std::move(on_ok)](Answer) {
          if (on_ok) on_ok();
        }});
}

bool Dialogs::answer(Answer a) {
  if (!open_) return false;
  const bool yes_no = open_->buttons == MessageBox::Buttons::YesOrNo;
  // Rejects a mismatch both ways: Ok on a yes/no box, or Yes or No on an Ok box. The box stays
  // open.
  if (yes_no == (a == Answer::Ok)) return false;
  // Close first: the answer may open the next box.
  MessageBox box = std::move(*open_);
  open_.reset();
  if (box.on_answer) box.on_answer(a);
  return true;
}

}  // namespace vx
