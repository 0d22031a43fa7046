#include "platform/gui/win32/win32_widget_set.h"

#include "common/exception.h"
#include "platform/gui/dialog_texts.h"
#include "platform/gui/win32/win32_busy_cursor.h"
#include "platform/gui/win32/win32_form.h"
#include "platform/gui/win32/win32_system_dlls.h"
#include "platform/windows/module_path.h"
#include "platform/windows/wide_text.h"

namespace gui::win32 {
namespace {

using win::WideFromUtf8;

// The error report's own buttons.
constexpr int kContinueButton = 100;
constexpr int kEndButton = 101;

// The window a box belongs to owns it, so the box is modal to it.
HWND Owner(TForm* owner) {
  auto* form = dynamic_cast<Win32Form*>(owner);
  return form != nullptr ? form->Handle() : nullptr;
}

// Escape reaches a dialog as IDCANCEL. Some task dialog implementations (Wine's)
// act on it only when a Cancel button exists; closing the dialog the way its
// close box does gives the same Cancel everywhere.
LRESULT CALLBACK EscapeClosesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                  DWORD_PTR /*data*/) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED &&
      GetDlgItem(window, IDCANCEL) == nullptr) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  return system_dll::DefSubclassProc(window, message, wParam, lParam);
}

HRESULT CALLBACK TaskDialogEvents(HWND window, UINT notification, WPARAM, LPARAM, LONG_PTR) {
  if (notification == TDN_CREATED) system_dll::SetWindowSubclass(window, EscapeClosesProc, 1, 0);
  if (notification == TDN_DESTROYED) system_dll::RemoveWindowSubclass(window, EscapeClosesProc, 1);
  return S_OK;
}

// A task dialog with the program's own buttons; returns the ID of the one chosen.
// Escape and the close box give IDCANCEL.
int AskTaskDialog(TForm* owner, const std::wstring& title, const std::wstring& text, HICON icon, PCWSTR standardIcon,
                  const TASKDIALOG_BUTTON* buttons, UINT count, int defaultButton) {
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = Owner(owner);
  config.hInstance = GetModuleHandleW(nullptr);
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = title.c_str();
  if (icon != nullptr) {
    config.dwFlags |= TDF_USE_HICON_MAIN;
    config.hMainIcon = icon;
  } else {
    config.pszMainIcon = standardIcon;
  }
  config.pszContent = text.c_str();
  config.cButtons = count;
  config.pButtons = buttons;
  config.nDefaultButton = defaultButton;
  config.pfCallback = TaskDialogEvents;
  int chosen = IDCANCEL;
  const HRESULT result = system_dll::TaskDialogIndirect(&config, &chosen, nullptr, nullptr);
  if (FAILED(result)) throw Exception("Диалог не показан (код " + std::to_string(static_cast<unsigned long>(result)) + ")");
  return chosen;
}

}  // namespace

std::wstring ApplicationTitle() {
  const std::wstring path = win::ModulePath().value_or(std::wstring());
  const std::size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) name.resize(dot);
  return name;
}

Win32WidgetSet::Win32WidgetSet() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  system_dll::InitCommonControlsEx(&controls);
}

int Win32WidgetSet::ScreenPPI() {
  // The process is aware of the system density (manifest), so this is the real one.
  HDC screen = GetDC(nullptr);
  const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

std::unique_ptr<TForm> Win32WidgetSet::CreateForm(const FormLayout& layout) {
  return std::make_unique<Win32Form>(layout, ScreenPPI(), *this);
}

void Win32WidgetSet::Run(TForm& mainForm) {
  auto& form = dynamic_cast<Win32Form&>(mainForm);
  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  UpdateWindow(form.Handle());
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form.Handle() != nullptr) {
      if (form.TranslateKeyboard(message)) continue;
      if (IsDialogMessageW(form.Handle(), &message)) continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32WidgetSet::ShowMessage(TForm* owner, std::string_view text) {
  MessageBoxW(Owner(owner), WideFromUtf8(text).c_str(), ApplicationTitle().c_str(), MB_OK);
}

bool Win32WidgetSet::Confirm(TForm* owner, std::string_view question) {
  // A task dialog, not MessageBox: its Escape and close box answer Cancel, not No.
  const std::wstring yes = WideFromUtf8(texts::kYes);
  const std::wstring no = WideFromUtf8(texts::kNo);
  const TASKDIALOG_BUTTON buttons[] = {{IDYES, yes.c_str()}, {IDNO, no.c_str()}};
  return AskTaskDialog(owner, WideFromUtf8(texts::kConfirmationTitle), WideFromUtf8(question),
                       LoadIconW(nullptr, IDI_QUESTION), nullptr, buttons, 2, IDYES) == IDYES;
}

ErrorChoice Win32WidgetSet::ReportError(TForm* owner, std::string_view message) {
  const std::wstring keepGoing = WideFromUtf8(texts::kContinue);
  const std::wstring end = WideFromUtf8(texts::kEndProgram);
  const TASKDIALOG_BUTTON buttons[] = {{kContinueButton, keepGoing.c_str()}, {kEndButton, end.c_str()}};
  const int chosen =
      AskTaskDialog(owner, ApplicationTitle(), WideFromUtf8(message), nullptr, TD_ERROR_ICON, buttons, 2, kContinueButton);
  return chosen == kEndButton ? ErrorChoice::EndProgram : ErrorChoice::Continue;
}

void Win32WidgetSet::BeginBusy() { BeginBusyCursor(); }
void Win32WidgetSet::EndBusy() noexcept { EndBusyCursor(); }

void Win32WidgetSet::EndProgram() { ExitProcess(0); }

}  // namespace gui::win32

namespace gui {
std::unique_ptr<WidgetSet> CreatePlatformWidgets(int& /*argc*/, char** /*argv*/, NoDisplayHandler /*onNoDisplay*/) {
  // main has limited the DLL search to the system folder (sys::PrepareProcess).
  return std::make_unique<win32::Win32WidgetSet>();
}
}  // namespace gui
