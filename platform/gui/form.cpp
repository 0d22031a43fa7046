/*
 * A window's handler runs through RunHandler, which catches whatever it throws, flushes every memo
 * and only then shows the error report. The window's own message box and confirmation also flush
 * the memos before they show.
 */
#include "platform/gui/form.h"

#include <exception>
#include <optional>

#include "platform/gui/events.h"
#include "platform/gui/memo.h"
#include "platform/gui/widget_set.h"

namespace gui {

void TForm::FlushMemos() {
  for (const auto& component : components_)
    if (auto* memo = dynamic_cast<TMemo*>(component.get())) memo->Flush();
}

void TForm::RunHandler(const std::function<void()>& handler) {
  std::optional<std::string> failure;
  try {
    handler();
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "Неизвестная ошибка";
  }
  // The flush comes before the report, so the log box shows the handler's appends under the box.
  // It also runs when the handler succeeds.
  try {
    FlushMemos();
    if (!failure) return;
    if (widgets_.ReportError(this, ErrorReportText(*failure)) == ErrorChoice::EndProgram) widgets_.EndProgram();
  } catch (...) {
    // Nothing may cross the event loop; a failing report has nowhere else to go.
  }
}

void TForm::BindClick(TClickable& target, std::function<void()> handler) {
  // The lambda keeps this, so the window must outlive every target it binds.
  target.OnClick = [this, handler = std::move(handler)] { RunHandler(handler); };
}

void TForm::ShowMessage(std::string_view text) {
  FlushMemos();
  widgets_.ShowMessage(this, text);
}

bool TForm::ConfirmYes(std::string_view question) {
  FlushMemos();
  return widgets_.Confirm(this, question);
}

void TForm::Adopt(std::vector<std::unique_ptr<TComponent>> components) {
  for (auto& component : components) components_.push_back(std::move(component));
}

}  // namespace gui
