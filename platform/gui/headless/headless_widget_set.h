#pragma once
// The headless back end of the component layer: the window and its controls
// without a screen, for tests.
//
// Implements: the window (headless_form) with its controls (headless_controls,
// created by headless_native_controls); the boxes; the screen density as set.
// Where it differs: no event loop runs (Run returns at once); every box is
// recorded, and answered from a script the test sets up, one answer a box (a
// confirmation is not Yes when the script is empty); the error report is recorded and answered
// Continue; check boxes keep their stored width (no font to measure a caption in);
// the busy cursor is a count of how deep it is shown, and a box shown under it is
// noted.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/widget_set.h"

namespace gui::headless {

class HeadlessWidgetSet final : public WidgetSet {
 public:
  int ScreenPPI() override { return ppi; }
  std::unique_ptr<TForm> CreateForm(const FormLayout& layout) override;
  void Run(TForm&) override {}
  void ShowMessage(TForm* /*owner*/, std::string_view text) override {
    NoteBox();
    messages.emplace_back(text);
    TakeAnswer(text);
  }
  bool Confirm(TForm* owner, std::string_view question) override;
  ErrorChoice ReportError(TForm* /*owner*/, std::string_view message) override {
    NoteBox();
    errorReports.emplace_back(message);
    return ErrorChoice::Continue;
  }
  void BeginBusy() override {
    ++busyDepth;
    ++busySpells;
  }
  void EndBusy() noexcept override { --busyDepth; }
  [[noreturn]] void EndProgram() override;

  // The script's answer to one box: Yes or not (a message box only closes), and
  // who is told the box's text, if anyone.
  struct ScriptedAnswer {
    bool yes = false;
    std::function<void(std::string_view text)> shown;
  };

  int ppi = 120;
  std::vector<std::string> messages;      // simple message boxes, in order
  std::vector<std::string> questions;     // confirmation dialogs, in order
  std::deque<ScriptedAnswer> answers;     // one per box, in order
  std::vector<std::string> errorReports;  // default error reports, in order
  int busyDepth = 0;                      // how many busy cursors are shown now
  int busySpells = 0;                     // how many were shown in all
  bool boxUnderBusyCursor = false;        // a box or report came up while one was shown

 private:
  ScriptedAnswer TakeAnswer(std::string_view text);
  void NoteBox() { boxUnderBusyCursor = boxUnderBusyCursor || busyDepth > 0; }
};

}  // namespace gui::headless
