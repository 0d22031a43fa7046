#pragma once
// The main window on the headless back end, created as start-up creates it; the
// back end records every box and answers it as armed beforehand (AnswerNextBox),
// as the Qt fixture and the Windows driver do. Helpers are named for what a user
// does, so a test reads as the behaviour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/gui/events.h"
#include "platform/gui/headless/headless_controls.h"
#include "platform/gui/headless/headless_form.h"
#include "platform/gui/headless/headless_widget_set.h"
#include "tests/support/box_answer.h"
#include "tests/support/fake_platform.h"
#include "tests/support/report_sections.h"

namespace testsupport {

// What a box showed when it was answered; the headless box has its text alone.
struct SeenBox {
  bool shown = false;
  std::string text;
};

class HeadlessWindow {
 public:
  // The window on the headless back end, handed this build's facilities but FAKES.
  template <class... Fakes>
  explicit HeadlessWindow(Fakes&... fakes) {
    platform_.Put(fakes...);
  }
  ~HeadlessWindow() { CloseWindow(); }
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  // Creates the main window, closing one that is still open (a restart).
  void OpenWindow() {
    CloseWindow();
    form_ = CreateMainForm(widgets_, platform_.Get());
  }
  void CloseWindow() { form_.reset(); }

  // What a user does in the window, as the Qt fixture and the Windows driver do it.
  void TickOnly(Sections sections) {
    form_->CheckBox1->SetChecked(sections.localization);
    form_->CheckBox2->SetChecked(sections.processes);
    form_->CheckBox3->SetChecked(sections.services);
  }
  void GetReport() { gui::Click(*form_->Button1); }
  void SaveLog() { gui::Click(*form_->Button2); }
  void ClearLog() { gui::Click(*form_->ButtonClear); }
  // Types TEXT into the search box and clicks "Найти"; what the box said ("" when
  // none was shown).
  std::string SearchFor(std::string_view text) {
    form_->EditSearch->SetText(text);
    const auto seen = AnswerNextBox(Answer::Ok);
    gui::Click(*form_->ButtonSearch);
    if (!seen->shown) widgets_.answers.pop_back();  // the answer is spent either way
    return seen->text;
  }
  void ChooseDarkTheme() { gui::Click(*form_->MenuItem5); }   // the item "Тёмная тема"
  void ChooseLightTheme() { gui::Click(*form_->MenuItem4); }  // the item "Светлая тема"
  void Exit() { gui::Click(*form_->MenuItem2); }

  // Arms an answer for the next box, message or confirmation; call before the
  // action that shows it. Yes and Enter (on the confirmation's default) say Yes.
  // Returns what the box showed, filled once it has been answered.
  std::shared_ptr<SeenBox> AnswerNextBox(Answer answer) {
    auto seen = std::make_shared<SeenBox>();
    widgets_.answers.push_back({answer == Answer::Yes || answer == Answer::Enter, [seen](std::string_view text) {
                                  seen->shown = true;
                                  seen->text = text;
                                }});
    return seen;
  }

  // The log's lines as the program reads them.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < form_->Memo1->Lines.Count(); ++i) lines.push_back(form_->Memo1->Lines[i]);
    return lines;
  }
  std::vector<std::string> SectionLines(std::string_view header) const { return SectionOf(LogLines(), header); }

  TForm1& Form() { return *form_; }
  gui::headless::HeadlessWidgetSet& Backend() { return widgets_; }

 protected:
  FakePlatform platform_;
  gui::headless::HeadlessWidgetSet widgets_;
  std::unique_ptr<TForm1> form_;
};

// The same window as a test fixture, opened before each test.
class HeadlessWindowTest : public ::testing::Test, public HeadlessWindow {
 protected:
  void SetUp() override { OpenWindow(); }
  void TearDown() override { CloseWindow(); }
};

}  // namespace testsupport
