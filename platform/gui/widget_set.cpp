#include "platform/gui/widget_set.h"

#include <exception>
#include <optional>
#include <string>

namespace gui {
namespace {
WidgetSet* installed = nullptr;
TForm* mainForm = nullptr;

void FlushMainForm() {
  if (mainForm != nullptr) mainForm->FlushMemos();
}
}  // namespace

WidgetSet& Widgets() { return *installed; }

WidgetSet* InstallWidgets(WidgetSet* widgets) {
  WidgetSet* previous = installed;
  installed = widgets;
  return previous;
}

void SetMainForm(TForm* form) { mainForm = form; }
TForm* MainForm() { return mainForm; }

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

void RunHandler(const std::function<void()>& handler) {
  std::optional<std::string> failure;
  try {
    handler();
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "Неизвестная ошибка";
  }
  try {
    FlushMainForm();
    if (!failure) return;
    if (Widgets().ReportError(ErrorReportText(*failure)) == ErrorChoice::EndProgram) Widgets().EndProgram();
  } catch (...) {
    // Nothing may cross the event loop; a failing report has nowhere else to go.
  }
}

void ShowMessage(std::string_view text) {
  FlushMainForm();
  Widgets().ShowMessage(text);
}

bool ConfirmYes(std::string_view question) {
  FlushMainForm();
  return Widgets().Confirm(question);
}

}  // namespace gui
