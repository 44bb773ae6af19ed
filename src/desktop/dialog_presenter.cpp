#include "desktop/dialog_presenter.h"

#include <QMessageBox>

namespace vxd {

DialogPresenter::DialogPresenter(AnswerSink answer, QObject* parent)
    : QObject(parent), answer_(std::move(answer)) {}

DialogPresenter::~DialogPresenter() { dismiss(); }

void DialogPresenter::dismiss() {
  if (box_) {
    box_->disconnect(this);
    box_->hide();
    box_->deleteLater();
  }
  box_ = nullptr;
  shown_id_ = 0;
}

void DialogPresenter::sync(const vx::Dialogs& dialogs, QWidget* owner) {
  const vx::MessageBox* open = dialogs.current();
  const std::uint64_t id = open ? open->id : 0;
  if (id == shown_id_ && (id == 0 || box_)) return;
  dismiss();
  if (!open) return;
  auto* mb = new QMessageBox(owner);
  mb->setWindowTitle(QString::fromStdString(open->title));
  mb->setText(QString::fromStdString(open->text));
  using Icon = vx::MessageBox::Icon;
  mb->setIcon(open->icon == Icon::Question  ? QMessageBox::Question
              : open->icon == Icon::Warning ? QMessageBox::Warning
                                            : QMessageBox::NoIcon);
  const bool yes_no = open->buttons == vx::MessageBox::Buttons::YesOrNo;
  mb->setStandardButtons(yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  // The machine's boxes hold every window of the program, as a message box
  // of the window system does.
  mb->setWindowModality(Qt::ApplicationModal);
  connect(mb, &QMessageBox::finished, this, [this, yes_no](int result) {
    const vx::Answer a = !yes_no                      ? vx::Answer::Ok
                         : result == QMessageBox::Yes ? vx::Answer::Yes
                                                      : vx::Answer::No;
    // The box is gone from the screen; whatever the machine opens next is
    // shown at the next sync.
    box_->deleteLater();
    box_ = nullptr;
    shown_id_ = 0;
    answer_(a);
  });
  box_ = mb;
  shown_id_ = id;
  mb->open();
}

}  // namespace vxd
