#pragma once
#include <string>

#include "machine/presentation/controls.h"

namespace vx {

class Machine;
class NameTable;

// Names the machine and its version, and starts the desktop's own system
// information program when it has one.
class AboutBox : public WindowInput {
 public:
  explicit AboutBox(Machine& m);
  AboutBox(const AboutBox&) = delete;
  AboutBox& operator=(const AboutBox&) = delete;

  void open();
  void unload();
  bool press(Control& control) override;
  // OK is the default and the cancel button: Enter and Esc press it.
  void key_down(int code) override;
  bool close_box() override;
  void expose(NameTable& names);

  // "Version 2.2.0" from the application's version "2.2.0" or "2.02".
  static std::string version_caption(const std::string& version);

  Window window{"About"};
  Control picicon{ControlKind::PictureBox, "picIcon"};
  Control lbltitle{ControlKind::Label, "lblTitle"};
  Control lblversion{ControlKind::Label, "lblVersion"};
  Control lbldescription{ControlKind::Label, "lblDescription"};
  Control lbldisclaimer{ControlKind::Label, "lblDisclaimer"};
  Control cmdok{ControlKind::CommandButton, "cmdOK"};
  Control cmdsysinfo{ControlKind::CommandButton, "cmdSysInfo"};

 private:
  void load();
  void system_info();
  Machine& m_;
};

}  // namespace vx
