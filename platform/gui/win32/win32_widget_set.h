#pragma once
// The Win32 back end of the component layer (the Windows build).
//
// Implements: the event loop with the dialog manager (IsDialogMessage); the window
// (win32_form) with its controls (win32_controls, created by
// win32_native_controls); the simple box as MessageBox, the confirmation and the
// error report as task dialogs; the system density; the wait cursor
// (win32_busy_cursor).
// Where it differs: common controls and the visual styles are loaded from the
// system folder at run time and called through win32_system_dlls; the window's
// own dialog keys go before the dialog manager (win32_dialog_navigation); Escape
// in a task dialog without a Cancel button closes it as its close box does, so
// both answer Cancel everywhere.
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
  void ShowMessage(TForm* owner, std::string_view text) override;
  bool Confirm(TForm* owner, std::string_view question) override;
  ErrorChoice ReportError(TForm* owner, std::string_view message) override;
  void BeginBusy() override;
  void EndBusy() noexcept override;
  [[noreturn]] void EndProgram() override;
};

// The executable's name without extension: the title of the simple message box.
std::wstring ApplicationTitle();

}  // namespace gui::win32
