/*
 * Builds headless forms that share this widget set, and answers each confirmation and message box
 * from the test's queue of scripted answers after recording its text.
 */
#include "platform/gui/headless/headless_widget_set.h"

#include <cstdlib>
#include <utility>

#include "platform/gui/headless/headless_form.h"

namespace gui::headless {

std::unique_ptr<TForm> HeadlessWidgetSet::CreateForm(const FormLayout& layout) {
  return std::make_unique<HeadlessForm>(layout, ppi, *this);
}

bool HeadlessWidgetSet::Confirm(TForm* /*owner*/, std::string_view question) {
  NoteBox();
  questions.emplace_back(question);
  // When the script is empty, TakeAnswer gives a default ScriptedAnswer, so the confirmation is
  // not Yes and no one is told.
  return TakeAnswer(question).yes;
}

HeadlessWidgetSet::ScriptedAnswer HeadlessWidgetSet::TakeAnswer(std::string_view text) {
  if (answers.empty()) return {};
  ScriptedAnswer answer = std::move(answers.front());
  answers.pop_front();
  if (answer.shown) answer.shown(text);
  return answer;
}

// std::_Exit ends the process at once, without destructors or atexit handlers.
void HeadlessWidgetSet::EndProgram() { std::_Exit(0); }

}  // namespace gui::headless
