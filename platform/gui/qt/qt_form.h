#pragma once
// The main window on Qt.
//
// Implements: the window as a QMainWindow with a fixed-size client area and a menu
// bar, its components built by the shared layout walk through QtNativeControls;
// the window's colour; closing.
// Where it differs: the window's colour fills the client area only, the menu bar
// keeps its own; F10 opens the first menu (a shortcut, as Linux desktops do); the
// window's screen position is the window manager's to honour.
#include <QMainWindow>
#include <memory>

#include "platform/gui/form.h"
#include "platform/gui/layout.h"

namespace gui::qt {

class QtForm final : public TForm {
 public:
  QtForm(const FormLayout& layout, int ppi, WidgetSet& widgets);
  ~QtForm() override;
  QMainWindow* Window() { return window_.get(); }

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor) override {}
  void CloseWindow() override { window_->close(); }

 private:
  std::unique_ptr<QMainWindow> window_;
  QWidget* client_;
};

}  // namespace gui::qt
