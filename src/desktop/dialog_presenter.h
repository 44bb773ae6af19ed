#pragma once
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "machine/engine/dialogs.h"

namespace vxd {

// Shows the machine's open message box, one at a time. It knows the box by
// the machine's identity for it, never by where the box lives, so a box
// that closed and another that opened between two looks is seen as new.
class DialogPresenter : public QObject {
  Q_OBJECT
 public:
  using AnswerSink = std::function<void(vx::Answer)>;
  explicit DialogPresenter(AnswerSink answer, QObject* parent = nullptr);
  ~DialogPresenter() override;

  // Brings the screen in line with the machine's dialogs; a new box opens
  // over `owner`.
  void sync(const vx::Dialogs& dialogs, QWidget* owner);

  // The box on screen, for tests; null when none.
  QMessageBox* shown() const { return box_; }
  std::uint64_t shown_id() const { return shown_id_; }

 private:
  void dismiss();
  AnswerSink answer_;
  QPointer<QMessageBox> box_;
  std::uint64_t shown_id_ = 0;
};

}  // namespace vxd
