#include "platform/gui/headless/headless_widget_set.h"

#include <cstdlib>

#include "platform/gui/headless/headless_form.h"

namespace gui::headless {

std::unique_ptr<TForm> HeadlessWidgetSet::CreateForm(const FormLayout& layout) {
  return std::make_unique<HeadlessForm>(layout, ppi, *this);
}

bool HeadlessWidgetSet::Confirm(TForm* /*owner*/, std::string_view question) {
  NoteBox();
  questions.emplace_back(question);
  if (answers.empty()) return false;
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

void HeadlessWidgetSet::EndProgram() { std::_Exit(0); }

}  // namespace gui::headless
