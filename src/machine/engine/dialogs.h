#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vx {

enum class Answer { Yes, No, Ok };

// Message boxes as the machine sees them: one open at a time, timers keep
// running while it is open, and the answer arrives later as an event.
struct MessageBox {
  enum class Buttons { Ok, YesOrNo };
  enum class Icon { None, Question, Warning };
  std::string title;
  std::string text;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  std::function<void(Answer)> on_answer;
  // Tells one box from the next: never reused, so a front end that missed a
  // box closing and another opening between two looks still sees a new box.
  std::uint64_t id = 0;
};

class Dialogs {
 public:
  void ask(std::string title, std::string text, std::function<void()> on_yes);
  void warn(std::string title, std::string text, std::function<void()> on_ok = {});
  void inform(std::string title, std::string text, std::function<void()> on_ok = {});

  bool is_open() const { return open_.has_value(); }
  const MessageBox* current() const { return open_ ? &*open_ : nullptr; }
  // False when no box is open or the answer is not one of its buttons.
  bool answer(Answer a);

  std::string title() const { return open_ ? open_->title : std::string(); }
  std::string text() const { return open_ ? open_->text : std::string(); }

 private:
  void show(MessageBox box);
  std::optional<MessageBox> open_;
  std::uint64_t last_id_ = 0;
};

}  // namespace vx
