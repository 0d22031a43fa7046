#include "platform/gui/win32/win32_form.h"

#include "common/exception.h"
#include "platform/gui/events.h"
#include "platform/gui/win32/control_ids.h"
#include "platform/gui/win32/win32_busy_cursor.h"
#include "platform/gui/win32/win32_native_controls.h"
#include "platform/gui/win32/win32_window_class.h"
#include "platform/windows/wide_text.h"

namespace gui::win32 {

using win::WideFromUtf8;

Win32Form::Win32Form(const FormLayout& layout, int ppi, WidgetSet& widgets) : TForm(std::string(layout.name), widgets) {
  RegisterFormClass(&Win32Form::WindowProc);
  const ScaledForm size = ScaleForm(layout, ppi);
  font_ = CreateFormFont(size.fontHeight);
  // The menus go into the bar with the rest of the layout; the bar is there from the start.
  menu_ = CreateMenu();

  RECT outer{0, 0, size.clientWidth, size.clientHeight};
  AdjustWindowRectEx(&outer, kFormStyle, TRUE, kFormExStyle);
  outer_ = {outer.right - outer.left, outer.bottom - outer.top};
  // The stored screen position is the outer corner and is never scaled.
  CreateWindowExW(kFormExStyle, kFormClassName, WideFromUtf8(layout.caption).c_str(), kFormStyle, layout.left,
                  layout.top, outer_.cx, outer_.cy, nullptr, menu_, Instance(), this);
  if (window_ == nullptr) {
    DestroyMenu(menu_);
    DeleteObject(font_);
    throw Exception("Окно TForm1 не создано");
  }
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  navigation_ = std::make_unique<DialogNavigation>(window_, controls_);
  try {
    Win32NativeControls natives(window_, menu_, font_, names_, controls_, menuItems_);
    Adopt(BuildComponents(layout, ppi, natives));
  } catch (...) {
    // No destructor runs for a half-built window: release what it holds.
    destroying_ = true;
    DestroyWindow(window_);
    DeleteObject(font_);
    throw;
  }
  DrawMenuBar(window_);
  FixClientSize(size.clientWidth, size.clientHeight);
}

Win32Form::~Win32Form() {
  destroying_ = true;
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
}

void Win32Form::FixClientSize(int width, int height) {
  // A menu bar that wraps takes more height than AdjustWindowRectEx allowed for.
  RECT client{};
  GetClientRect(window_, &client);
  const int dx = width - (client.right - client.left);
  const int dy = height - (client.bottom - client.top);
  if (dx == 0 && dy == 0) return;
  outer_.cx += dx;
  outer_.cy += dy;
  SetWindowPos(window_, nullptr, 0, 0, outer_.cx, outer_.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::ApplyColor(TColor color) {
  // The client area only; the menu bar keeps the system's colours.
  colors_.SetBack(color);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Form::CloseWindow() {
  // The close runs after the current handler, from the event loop.
  PostMessageW(window_, WM_CLOSE, 0, 0);
}

bool Win32Form::TranslateKeyboard(const MSG& message) {
  return navigation_ != nullptr && navigation_->TranslateKeyboard(message);
}

void Win32Form::PaintBackground(HDC dc) {
  RECT client{};
  GetClientRect(window_, &client);
  FillRect(dc, &client, colors_.BackBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY && form != nullptr) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->window_ = nullptr;
    form = nullptr;
  }
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // No C++ exception may cross into the system's message dispatch.
  try {
    return form->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT Win32Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      if (lParam != 0) {
        if (Win32Control* control = ControlOf(controls_, reinterpret_cast<HWND>(lParam))) control->Notify(HIWORD(wParam));
        return 0;
      }
      if (HIWORD(wParam) == 0) {
        for (Win32MenuItem* item : menuItems_)
          if (item->Id() == LOWORD(wParam)) gui::Click(*item);
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (Win32Control* control = ControlOf(controls_, item.hwndItem)) {
        control->DrawItem(item);
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      if (Win32Control* control = ControlOf(controls_, reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = control->PaintColors(reinterpret_cast<HDC>(wParam), colors_))
          return reinterpret_cast<LRESULT>(brush);
      }
      break;
    }
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PRINTCLIENT:
      // Themed controls ask for the background behind them this way.
      PaintBackground(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_GETMINMAXINFO: {
      // Fixed size: dragging the border cannot change it, maximising keeps it.
      if (outer_.cx > 0) {
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        limits.ptMinTrackSize = {outer_.cx, outer_.cy};
        limits.ptMaxTrackSize = {outer_.cx, outer_.cy};
        limits.ptMaxSize = {outer_.cx, outer_.cy};
      }
      return 0;
    }
    case WM_NEXTDLGCTL:
      if (navigation_ != nullptr) {
        if (LOWORD(lParam) != 0)
          navigation_->FocusControl(reinterpret_cast<HWND>(wParam));
        else
          navigation_->MoveFocus(wParam != 0);
      }
      return 0;
    case WM_ACTIVATE:
      if (navigation_ != nullptr) navigation_->Activate(wParam);
      return 0;
    case WM_SYSCOLORCHANGE:
      // System colours are taken when drawing: draw everything again in the new ones.
      for (Win32Control* control : controls_) SendMessageW(control->Handle(), WM_SYSCOLORCHANGE, wParam, lParam);
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 0;
    case WM_SETTINGCHANGE:
      if (OnSettingsChange) OnSettingsChange();
      break;
    case WM_SETCURSOR:
      // The controls ask the window first, so this covers them too.
      if (KeepBusyCursor()) return TRUE;
      break;
    case WM_DESTROY:
      // The controls go after the window's own WM_DESTROY: their annotations first.
      names_.Clear();
      if (!destroying_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace gui::win32
