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
#include "platform/gui/events.h"
#include "app/main_window.h"
#include "platform/gui/headless/headless_controls.h"
#include "platform/gui/headless/headless_form.h"
#include "platform/gui/headless/headless_widget_set.h"

namespace testsupport {

class HeadlessWindow {
 public:
  enum Section : unsigned { kLocalization = 1, kProcesses = 2, kServices = 4 };

  HeadlessWindow() : previous_(gui::InstallWidgets(&widgets_)) {}
  ~HeadlessWindow() {
    CloseWindow();
    gui::InstallWidgets(previous_);
  }
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  // Creates the main window into Form1, closing one that is still open (a restart).
  void OpenWindow() {
    CloseWindow();
    form_ = CreateMainForm();
  }
  void CloseWindow() {
    form_.reset();
    Form1 = nullptr;
  }

  // What a user does in the window.
  void TickOnly(unsigned sections) {
    Form1->CheckBox1->SetChecked((sections & kLocalization) != 0);
    Form1->CheckBox2->SetChecked((sections & kProcesses) != 0);
    Form1->CheckBox3->SetChecked((sections & kServices) != 0);
  }
  void GetReport() { gui::Click(*Form1->Button1); }
  void SaveLog() { gui::Click(*Form1->Button2); }
  void ClearLog() { gui::Click(*Form1->ButtonClear); }
  void SearchFor(std::string_view text) {
    Form1->EditSearch->SetText(text);
    gui::Click(*Form1->ButtonSearch);
  }
  void ChooseDarkTheme() { gui::Click(*Form1->MenuItem5); }   // the item "Тёмная тема"
  void ChooseLightTheme() { gui::Click(*Form1->MenuItem4); }  // the item "Светлая тема"
  void Exit() { gui::Click(*Form1->MenuItem2); }

  // The log's lines as the program reads them.
  static std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < Form1->Memo1->Lines.Count(); ++i) lines.push_back(Form1->Memo1->Lines[i]);
    return lines;
  }
  // The lines of the section under HEADER, up to the empty line before the next
  // header or the end; a failure when the report has no such header.
  static std::vector<std::string> SectionLines(std::string_view header) {
    const std::vector<std::string> lines = LogLines();
    std::vector<std::string> section;
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != header) ++at;
    EXPECT_LT(at, lines.size()) << "no section " << header << " in the report";
    for (++at; at < lines.size(); ++at) {
      if (lines[at].empty() && at + 1 < lines.size() && lines[at + 1].starts_with("=== ")) break;
      section.push_back(lines[at]);
    }
    return section;
  }

  TForm1& Form() { return *form_; }
  gui::headless::HeadlessWidgetSet& Widgets() { return widgets_; }

 protected:
  gui::headless::HeadlessWidgetSet widgets_;
  std::unique_ptr<TForm1> form_;

 private:
  gui::WidgetSet* previous_;
};

// The same window as a test fixture, opened before each test.
class HeadlessWindowTest : public ::testing::Test, public HeadlessWindow {
 protected:
  void SetUp() override { OpenWindow(); }
  void TearDown() override { CloseWindow(); }
};

}  // namespace testsupport
