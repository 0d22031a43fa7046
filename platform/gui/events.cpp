#include "platform/gui/events.h"

#include <exception>
#include <optional>

#include "platform/gui/widget_set.h"

namespace gui {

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

void Click(TClickable& target) {
  if (!target.OnClick) return;
  TObject* sender = target.Sender();
  RunHandler([&target, sender] { target.OnClick(sender); });
}

}  // namespace gui
