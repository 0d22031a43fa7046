#include "platform/gui/win32/win32_form.h"

#include <algorithm>
#include <string>

#include "common/exception.h"
#include "platform/gui/form_builder.h"
#include "platform/gui/win32/control_ids.h"
#include "platform/windows/wide_text.h"

namespace gui::win32 {
namespace {

using win::WideFromUtf8;

// Single border, caption, system menu, minimise and maximise: no sizing frame.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
// Its own task-bar button; Tab runs through the controls as in a dialog.
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void RegisterFormClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The application icon; the system picks the image of each size from the group.
    windowClass.hIcon = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                      GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.lpszClassName = kFormClassName;
    if (RegisterClassExW(&windowClass) == 0) throw Exception("Класс окна TForm1 не зарегистрирован");
    return true;
  }();
  (void)registered;
}

// The platform's user-interface font at the layout's character height.
HFONT CreateFormFont(int height) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  LOGFONTW face{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != 0)
    face = metrics.lfMessageFont;
  else
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfHeight = height;
  face.lfWidth = 0;
  return CreateFontIndirectW(&face);
}

// The width a check box needs for its box and caption in the font.
int CheckBoxWidth(HFONT font, const std::wstring& caption) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE text{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE) + text.cx + 2;
}

struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassOf(ControlKind kind) {
  constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  switch (kind) {
    case ControlKind::Memo:
      // No ES_AUTOHSCROLL would wrap long lines; no WS_HSCROLL keeps the bar vertical only.
      return {L"EDIT", child | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
              WS_EX_CLIENTEDGE};
    case ControlKind::Edit:
      return {L"EDIT", child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
      // Drawn by the program so that a colour shows on a themed button too.
      return {L"BUTTON", child | BS_OWNERDRAW, 0};
    case ControlKind::CheckBox:
      return {L"BUTTON", child | BS_AUTOCHECKBOX, 0};
  }
  return {L"STATIC", child, 0};
}

}  // namespace

// Creates each component's Win32 control on the window, in the order the walk
// gives (the tab order: the dialog manager's tab order is the z-order), each with
// the window ID of its place in the layout.
class Win32Form::Controls final : public NativeControls {
 public:
  explicit Controls(Win32Form& form) : form_(form) {}

  int CheckBoxWidth(std::string_view caption) override { return win32::CheckBoxWidth(form_.font_, WideFromUtf8(caption)); }

  std::unique_ptr<TMemo> CreateMemo(const PlacedControl& control) override {
    return Keep(std::make_unique<Win32Memo>(std::string(control.layout.name), Create(control)));
  }
  std::unique_ptr<TEdit> CreateEdit(const PlacedControl& control) override {
    return Keep(std::make_unique<Win32Edit>(std::string(control.layout.name), Create(control)));
  }
  std::unique_ptr<TButton> CreateButton(const PlacedControl& control) override {
    return Keep(std::make_unique<Win32Button>(std::string(control.layout.name), Create(control)));
  }
  std::unique_ptr<TCheckBox> CreateCheckBox(const PlacedControl& control) override {
    return Keep(std::make_unique<Win32CheckBox>(std::string(control.layout.name), Create(control)));
  }

  std::unique_ptr<TMenuItem> CreateMenu(const PlacedMenuItem& menu) override {
    HMENU popup = CreatePopupMenu();
    AppendMenuW(form_.menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                WideFromUtf8(menu.layout.caption).c_str());
    return Item(menu, popup);
  }
  std::unique_ptr<TMenuItem> CreateMenuItem(const PlacedMenuItem& item, TMenuItem& menu) override {
    AppendMenuW(dynamic_cast<Win32MenuItem&>(menu).Popup(), MF_STRING, static_cast<UINT_PTR>(MenuItemId(item.index)),
                WideFromUtf8(item.layout.caption).c_str());
    return Item(item, nullptr);
  }

 private:
  HWND Create(const PlacedControl& control) {
    const ControlClass kind = ClassOf(control.layout.kind);
    // The memo's text is the program's to write (Flush); the others' is their caption.
    const std::wstring text = control.layout.kind == ControlKind::Memo ? std::wstring() : WideFromUtf8(control.layout.text);
    const Bounds& bounds = control.bounds;
    HWND handle = CreateWindowExW(kind.exStyle, kind.className, text.c_str(), kind.style, bounds.left, bounds.top,
                                  bounds.width, bounds.height, form_.window_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control.index))), Instance(),
                                  nullptr);
    if (handle == nullptr) throw Exception("Компонент " + std::string(control.layout.name) + " не создан");
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(form_.font_), FALSE);
    // An edit control's default limit would silently cut a long report or a
    // long pasted search text.
    if (control.layout.kind == ControlKind::Memo || control.layout.kind == ControlKind::Edit)
      SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
    return handle;
  }

  template <class T>
  std::unique_ptr<T> Keep(std::unique_ptr<T> control) {
    form_.controls_.push_back(control.get());
    return control;
  }

  std::unique_ptr<TMenuItem> Item(const PlacedMenuItem& item, HMENU popup) {
    auto menuItem = std::make_unique<Win32MenuItem>(std::string(item.layout.name), MenuItemId(item.index), popup);
    form_.menuItems_.push_back(menuItem.get());
    return menuItem;
  }

  Win32Form& form_;
};

Win32Form::Win32Form(const FormLayout& layout, int ppi) : TForm(std::string(layout.name)) {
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
  try {
    Controls controls(*this);
    Build(layout, ppi, controls);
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

Win32Control* Win32Form::ControlOf(HWND window) const {
  for (Win32Control* control : controls_)
    if (control->Handle() == window) return control;
  return nullptr;
}

bool Win32Form::IsLogBox(HWND control) const { return dynamic_cast<Win32Memo*>(ControlOf(control)) != nullptr; }

void Win32Form::FocusControl(HWND control) {
  if (control == nullptr) return;
  SetFocus(control);
  // The search box entered by the keyboard gets its text selected, as in a dialog.
  // The log box keeps its caret: a selected report would be replaced by the next key.
  if ((SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0 && !IsLogBox(control))
    SendMessageW(control, EM_SETSEL, 0, -1);
}

void Win32Form::MoveFocus(bool backwards) {
  HWND current = GetFocus();
  if (current != nullptr && !IsChild(window_, current)) current = nullptr;
  FocusControl(GetNextDlgTabItem(window_, current, backwards ? TRUE : FALSE));
}

bool Win32Form::TranslateKeyboard(const MSG& message) {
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
    Win32Control* control = ControlOf(message.hwnd);
    if (control != nullptr && control->PushButton() != nullptr) {
      control->PushButton()->Click();
      return true;
    }
  }
  return false;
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
        if (Win32Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) control->Notify(HIWORD(wParam));
        return 0;
      }
      if (HIWORD(wParam) == 0) {
        for (Win32MenuItem* item : menuItems_)
          if (item->Id() == LOWORD(wParam)) item->Click();
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (Win32Control* control = ControlOf(item.hwndItem)) {
        control->DrawItem(item);
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      if (Win32Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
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
      if (LOWORD(lParam) != 0)
        FocusControl(reinterpret_cast<HWND>(wParam));
      else
        MoveFocus(wParam != 0);
      return 0;
    case WM_ACTIVATE:
      // Like a dialog: the control that had the focus gets it back.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
      } else if (HIWORD(wParam) == 0) {
        HWND target = lastFocus_ != nullptr && IsWindow(lastFocus_) ? lastFocus_
                                                                   : GetNextDlgTabItem(window_, nullptr, FALSE);
        if (target != nullptr) SetFocus(target);
      }
      return 0;
    case WM_SYSCOLORCHANGE:
      // System colours are taken when drawing: draw everything again in the new ones.
      for (Win32Control* control : controls_) SendMessageW(control->Handle(), WM_SYSCOLORCHANGE, wParam, lParam);
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 0;
    case WM_SETTINGCHANGE:
      if (OnSettingsChange) OnSettingsChange();
      break;
    case WM_DESTROY:
      if (!destroying_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace gui::win32
