/*
 * Collects messages from callers and from storage in one queue, shows them once the board is
 * visible, and settles the exit code. poll() is meant to be called repeatedly; finish() comes last
 * and sends what is still queued to stderr.
 */
#include "desktop/notices.h"

#include <QMessageBox>
#include <QWidget>
#include <iostream>
#include <utility>

#include "machine/engine/storage.h"

namespace vxd {

Notices::Notices(vx::FileStorage& storage, std::function<QWidget*()> board, QObject* parent)
    : QObject(parent), storage_(storage), board_(std::move(board)) {}

void Notices::add(const std::string& text) { waiting_.push_back(text); }

void Notices::poll() {
  // Storage is emptied even while the board is hidden; the notices wait in the queue.
  for (std::string& notice : storage_.take_notices()) waiting_.push_back(std::move(notice));
  QWidget* board = board_();
  if (waiting_.empty() || board == nullptr || !board->isVisible()) return;
  QString text;
  for (const std::string& notice : waiting_) {
    std::cerr << "vaultrex: " << notice << "\n";
    if (!text.isEmpty()) text += "\n\n";
    text += QString::fromStdString(notice);
  }
  // Cleared before either way of showing, so no notice is printed or shown twice.
  waiting_.clear();
  // One notice at a time: a later one joins the one still open.
  if (shown_) {
    shown_->setText(shown_->text() + "\n\n" + text);
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Information, "Vaultrex", text, QMessageBox::Ok, board);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The player's keys stay with the board.
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setWindowModality(Qt::NonModal);
  box->setModal(false);
  box->show();
  shown_ = box;
}

int Notices::finish(int rc, const QString& ended_by) {
  if (shown_) shown_->close();
  // What never reached the screen (the game ended before the board showed).
  for (std::string& notice : storage_.take_notices()) waiting_.push_back(std::move(notice));
  for (const std::string& notice : waiting_) std::cerr << "vaultrex: " << notice << "\n";
  waiting_.clear();
  // Any unsaved file replaces the caller's code with 3, even when rc was 0.
  const std::vector<std::string> unsaved = storage_.unsaved();
  if (unsaved.empty()) return rc;
  QString text = "Vaultrex could not save this session:";
  for (const std::string& file : unsaved) {
    std::cerr << "vaultrex: could not save " << file << "\n";
    text += "\n" + QString::fromStdString(file);
  }
  // This box blocks until answered, so it is skipped when ended_by names what ended the session;
  // stderr has the list either way.
  if (ended_by.isEmpty()) QMessageBox::critical(nullptr, "Vaultrex", text);
  return 3;
}

}  // namespace vxd
