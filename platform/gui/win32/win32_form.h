#pragma once
// The main window on Win32.
//
// Implements: a top-level window of the program's class (win32_window_class) with
// its menu bar and child controls, built by the shared layout walk through
// Win32NativeControls and scaled once to the screen density; the routing of each
// control's notifications, colour and owner-draw requests, and of menu commands;
// the window's colour and background; closing.
// Where it differs: the size is fixed (no sizing frame, maximising keeps it); the
// window's colour fills the client area only, the menu bar keeps the system's;
// the dialog keys are the window's own (win32_dialog_navigation); system colours
// are taken when drawing and everything is redrawn on WM_SYSCOLORCHANGE;
// WM_SETTINGCHANGE is announced through TForm::OnSettingsChange.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/gui/form.h"
#include "platform/gui/layout.h"
#include "platform/gui/win32/win32_accessible_names.h"
#include "platform/gui/win32/win32_colors.h"
#include "platform/gui/win32/win32_controls.h"
#include "platform/gui/win32/win32_dialog_navigation.h"

namespace gui::win32 {

class Win32Form final : public TForm {
 public:
  Win32Form(const FormLayout& layout, int ppi, WidgetSet& widgets);
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  HWND Handle() const { return window_; }

  // The dialog keys the window takes before IsDialogMessage sees them
  // (win32_dialog_navigation.h). True when taken.
  bool TranslateKeyboard(const MSG& message);

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor) override {}
  void CloseWindow() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void FixClientSize(int width, int height);
  void PaintBackground(HDC dc);

  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  HFONT font_ = nullptr;
  SIZE outer_{};  // the fixed outer size
  ControlColors colors_;
  AccessibleNames names_;
  std::vector<Win32Control*> controls_;
  std::vector<Win32MenuItem*> menuItems_;
  std::unique_ptr<DialogNavigation> navigation_;
  bool destroying_ = false;
};

}  // namespace gui::win32
