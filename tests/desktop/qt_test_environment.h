#pragma once
// One QApplication for the whole desktop test binary, on the offscreen
// platform unless the caller chose one, with a private runtime folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

namespace vxd::testing {

class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
      char dir[] = "/tmp/vaultrex-test-XXXXXX";
      if (mkdtemp(dir)) {
        runtime_dir_ = dir;
        qputenv("XDG_RUNTIME_DIR", dir);
      }
    }
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override {
    app_.reset();
    if (!runtime_dir_.empty()) rmdir(runtime_dir_.c_str());
  }

 private:
  int argc_ = 1;
  char name_[16] = "desktop_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  std::string runtime_dir_;
};
inline ::testing::Environment* const qt_environment =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace vxd::testing
