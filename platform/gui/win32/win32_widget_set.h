#pragma once
// The Win32 back end of the component layer.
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
  [[noreturn]] void EndProgram() override;
};

// The executable's name without extension: the title of the simple message box.
std::wstring ApplicationTitle();

}  // namespace gui::win32
