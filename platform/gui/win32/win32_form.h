#pragma once
// The main window on Win32: a top-level window with its controls and menu bar,
// built from the stored layout and scaled once to the screen density.
#include <windows.h>

#include <vector>

#include "platform/gui/components.h"
#include "platform/gui/layout.h"
#include "platform/gui/win32/win32_colors.h"
#include "platform/gui/win32/win32_controls.h"

namespace gui::win32 {

class Win32Form final : public TForm {
 public:
  Win32Form(const FormLayout& layout, int ppi);
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  HWND Handle() const { return window_; }

  // The dialog keys the window handles itself before IsDialogMessage sees them:
  // Tab and Shift+Tab from every control (the log box included, which would
  // otherwise take the key), Enter on a focused push button; Escape in the log box
  // is dropped. True when taken.
  bool TranslateKeyboard(const MSG& message);

 protected:
  void ApplyColor(TColor color) override;
  void ApplyFontColor(TColor) override {}
  void CloseWindow() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  class Controls;
  void FixClientSize(int width, int height);
  Win32Control* ControlOf(HWND window) const;
  void MoveFocus(bool backwards);
  void FocusControl(HWND control);
  bool IsLogBox(HWND control) const;
  void PaintBackground(HDC dc);

  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  HFONT font_ = nullptr;
  SIZE outer_{};  // the fixed outer size
  ControlColors colors_;
  std::vector<Win32Control*> controls_;
  std::vector<Win32MenuItem*> menuItems_;
  HWND lastFocus_ = nullptr;
  bool destroying_ = false;
};

}  // namespace gui::win32
