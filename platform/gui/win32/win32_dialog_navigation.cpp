#include "platform/gui/win32/win32_dialog_navigation.h"

#include "platform/gui/events.h"

namespace gui::win32 {

bool DialogNavigation::IsLogBox(HWND control) const {
  return dynamic_cast<Win32MemoWidget*>(ControlOf(controls_, control)) != nullptr;
}

void DialogNavigation::FocusControl(HWND control) {
  if (control == nullptr) return;
  SetFocus(control);
  // The search box entered by the keyboard gets its text selected, as in a dialog.
  // The log box keeps its caret: a selected report would be replaced by the next key.
  if ((SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0 && !IsLogBox(control))
    SendMessageW(control, EM_SETSEL, 0, -1);
}

void DialogNavigation::MoveFocus(bool backwards) {
  HWND current = GetFocus();
  if (current != nullptr && !IsChild(window_, current)) current = nullptr;
  FocusControl(GetNextDlgTabItem(window_, current, backwards ? TRUE : FALSE));
}

bool DialogNavigation::TranslateKeyboard(const MSG& message) {
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  // Under the dialog manager a multi-line edit turns Escape (the key, or the
  // character Ctrl+[ also gives) into a close of the window: in the log box it
  // does nothing.
  const bool escape = (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) ||
                      (message.message == WM_CHAR && message.wParam == 0x1B);
  if (escape && IsLogBox(message.hwnd)) return true;
  if (message.message != WM_KEYDOWN) return false;
  if (message.wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000) == 0) {
    MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return true;
  }
  if (message.wParam == VK_RETURN) {
    Win32Control* control = ControlOf(controls_, message.hwnd);
    if (control != nullptr && control->PushButton() != nullptr) {
      gui::Click(*control->PushButton());
      return true;
    }
  }
  return false;
}

void DialogNavigation::Activate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
  } else if (HIWORD(wParam) == 0) {
    HWND target = lastFocus_ != nullptr && IsWindow(lastFocus_) ? lastFocus_ : GetNextDlgTabItem(window_, nullptr, FALSE);
    if (target != nullptr) SetFocus(target);
  }
}

}  // namespace gui::win32
