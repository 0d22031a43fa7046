#pragma once
// The main window on the headless back end, created as start-up creates it; the
// back end records every box and answers from a script. Helpers are named for
// what a user does, so a test reads as the behaviour.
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
#include "tests/support/fake_platform.h"
#include "tests/support/report_sections.h"

namespace testsupport {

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

  // Creates the main window into Form1, closing one that is still open (a restart).
  void OpenWindow() {
    CloseWindow();
    form_ = CreateMainForm(widgets_, platform_.Get());
  }
  void CloseWindow() {
    form_.reset();
    Form1 = nullptr;
  }

  // What a user does in the window, as the Qt fixture and the Windows driver do it.
  void TickOnly(Sections sections) {
    Form1->CheckBox1->SetChecked(sections.localization);
    Form1->CheckBox2->SetChecked(sections.processes);
    Form1->CheckBox3->SetChecked(sections.services);
  }
  void GetReport() { gui::Click(*Form1->Button1); }
  void SaveLog() { gui::Click(*Form1->Button2); }
  void ClearLog() { gui::Click(*Form1->ButtonClear); }
  // Types TEXT into the search box and clicks "Найти"; what the box said ("" when
  // none was shown).
  std::string SearchFor(std::string_view text) {
    Form1->EditSearch->SetText(text);
    const std::size_t shown = widgets_.messages.size();
    gui::Click(*Form1->ButtonSearch);
    return widgets_.messages.size() > shown ? widgets_.messages.back() : std::string();
  }
  void ChooseDarkTheme() { gui::Click(*Form1->MenuItem5); }   // the item "Тёмная тема"
  void ChooseLightTheme() { gui::Click(*Form1->MenuItem4); }  // the item "Светлая тема"
  void Exit() { gui::Click(*Form1->MenuItem2); }

  // The log's lines as the program reads them.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < Form1->Memo1->Lines.Count(); ++i) lines.push_back(Form1->Memo1->Lines[i]);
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
