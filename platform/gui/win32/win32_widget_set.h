#pragma once
// The Win32 back end of the component layer (the Windows build).
//
// Implements: the window as a top-level window with a menu bar and child
// controls (win32_form, win32_controls), built by the shared layout walk: memo
// and search box as EDIT controls without a length limit, owner-drawn push
// buttons (win32_button_paint), unthemed check boxes, popup menus; the simple box
// as MessageBox, the confirmation and the error report as task dialogs; the
// event loop with the dialog manager (IsDialogMessage); the system density; the
// wait cursor (win32_busy_cursor).
// Where it differs: Tab, Shift+Tab and Enter on a button are taken before the
// dialog manager sees them, Escape in the log box is dropped (the dialog manager
// would close the window), tabbing into the log box keeps its caret; system
// colours are taken when drawing and everything is redrawn on WM_SYSCOLORCHANGE;
// WM_SETTINGCHANGE is announced through TForm::OnSettingsChange; each control's
// window ID is its place in the layout (control_ids.h), which is how the Windows
// tests find it.
#include <windows.h>

#include <string>

#include "platform/gui/widget_set.h"

namespace gui::win32 {

class Win32WidgetSet final : public WidgetSet {
 public:
  Win32WidgetSet();

  int ScreenPPI() override;
  std::unique_ptr<TForm> CreateForm(const FormLayout& layout) override;
  void Run(TForm& mainForm) override;
  void ShowMessage(std::string_view text) override;
  bool Confirm(std::string_view question) override;
  ErrorChoice ReportError(std::string_view message) override;
  void BeginBusy() override;
  void EndBusy() noexcept override;
  [[noreturn]] void EndProgram() override;
};

// The executable's name without extension: the title of the simple message box.
std::wstring ApplicationTitle();

}  // namespace gui::win32
