#pragma once
// The main window's keyboard navigation, as a dialog has it.
//
// Implements: Tab and Shift+Tab through the controls in tab order, Enter on a
// focused push button, the focus given back to the control that had it when the
// window is activated again, WM_NEXTDLGCTL.
// Where it differs from the dialog manager (IsDialogMessage): these keys are taken
// before it sees them, from every control, the log box included (which would
// otherwise take Tab as text); Escape in the log box is dropped (the dialog
// manager would close the window); tabbing into the log box keeps its caret
// where only the search box gets its text selected.
#include <windows.h>

#include <vector>

#include "platform/gui/win32/win32_controls.h"

namespace gui::win32 {

class DialogNavigation {
 public:
  DialogNavigation(HWND window, const std::vector<Win32Control*>& controls) : window_(window), controls_(controls) {}

  // The keys above, for a message of the window or one of its controls. True when taken.
  bool TranslateKeyboard(const MSG& message);
  // The next or previous control in tab order from the focused one.
  void MoveFocus(bool backwards);
  // Focuses CONTROL as the keyboard does.
  void FocusControl(HWND control);
  // WM_ACTIVATE: the focus is remembered when the window goes inactive and given
  // back when it returns.
  void Activate(WPARAM wParam);

 private:
  bool IsLogBox(HWND control) const;

  HWND window_;
  const std::vector<Win32Control*>& controls_;
  HWND lastFocus_ = nullptr;
};

}  // namespace gui::win32
