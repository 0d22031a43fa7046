#pragma once
// A test fixture with the main window on the in-memory back end, created as
// start-up creates it; the back end records every box and answers from a script.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/gui/headless/headless_widget_set.h"

namespace testsupport {

class HeadlessWindowTest : public ::testing::Test {
 protected:
  HeadlessWindowTest() : previous_(gui::InstallWidgets(&widgets_)) {}
  ~HeadlessWindowTest() override {
    CloseWindow();
    gui::InstallWidgets(previous_);
  }

  void SetUp() override { OpenWindow(); }
  void TearDown() override { CloseWindow(); }

  // Creates the main window into Form1, closing one that is still open (a restart).
  void OpenWindow() {
    CloseWindow();
    form_ = CreateMainForm();
  }
  void CloseWindow() {
    form_.reset();
    Form1 = nullptr;
  }

  // The log's lines as the program reads them.
  static std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < Form1->Memo1->Lines.Count(); ++i) lines.push_back(Form1->Memo1->Lines[i]);
    return lines;
  }

  gui::headless::HeadlessWidgetSet widgets_;
  std::unique_ptr<TForm1> form_;

 private:
  gui::WidgetSet* previous_;
};

}  // namespace testsupport
