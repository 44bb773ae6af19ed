#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace vx {
class FileStorage;
}

namespace vxd {

// What the data folder has to tell the player (a file reset or kept aside,
// a folder that cannot be written, a save that failed): said once, on
// standard error and in a notice beside the board that does not stop play.
// None of it is the machine's business, so no dialog of the machine opens.
class Notices : public QObject {
  Q_OBJECT
 public:
  // board gives the main board, or null while it is not made yet.
  Notices(vx::FileStorage& storage, std::function<QWidget*()> board, QObject* parent = nullptr);

  // Something to tell that is not the storage's own.
  void add(const std::string& text);
  // Takes what the storage has to tell and shows it once the board is on
  // screen; cheap enough to call after every change.
  void poll();

  // The end: a save that failed is said on standard error and, when the
  // player ended the game (ended_by empty), in a message box they close.
  // Returns the exit status: rc when everything was saved, else 3.
  int finish(int rc, const QString& ended_by);

 private:
  vx::FileStorage& storage_;
  std::function<QWidget*()> board_;
  std::vector<std::string> waiting_;
  QPointer<QMessageBox> shown_;
};

}  // namespace vxd
