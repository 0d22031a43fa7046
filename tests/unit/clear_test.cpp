/*
 * Tests the clear command: it asks its one question on every use, and only a Yes empties the log's
 * text, its line list and what the memo widget shows. The search box, the check boxes and the dark
 * colour stay as they were whatever the answer. The fixture supplies the form, the scripted
 * answers to boxes and the record of every question, message and error report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_window_test.h"

namespace {

const std::string kQuestion = "Очистить содержимое Memo?";

class ClearCommand : public testsupport::HeadlessWindowTest {
 protected:
};

TEST_F(ClearCommand, EmptiesTheLogOnlyOnYes) {
  struct Case {
    const char* what;
    testsupport::Answer answer;
    bool emptied;
  };
  const std::vector<Case> cases = {
      {"Yes", testsupport::Answer::Yes, true},
      {"No", testsupport::Answer::No, false},
      {"Escape or close box", testsupport::Answer::Escape, false},
  };
  for (const Case& c : cases) {
    // Every case rebuilds the same log, search text, check box and theme, so nothing one case
    // cleared carries into the next.
    Form().Memo1->Clear();
    Form().Memo1->Lines.Add("Система: Windows 10/11");
    Form().Memo1->Lines.Add("");
    Form().EditSearch->SetText(" windows ");
    Form().CheckBox2->SetChecked(true);
    // Sets the memo's dark colour, which the last check expects to survive the clear.
    Form().ApplyDarkTheme();
    const std::string before = Form().Memo1->Text();
    widgets_.questions.clear();
    // Queues the answer the next box receives; only one box is expected per clear.
    AnswerNextBox(c.answer);

    ClearLog();

    EXPECT_EQ(widgets_.questions, std::vector<std::string>{kQuestion}) << c.what;
    EXPECT_TRUE(widgets_.messages.empty()) << c.what;
    EXPECT_TRUE(widgets_.errorReports.empty()) << c.what;
    EXPECT_EQ(Form().Memo1->Text(), c.emptied ? "" : before) << c.what;
    // Two lines remain on No or Escape: the text line and the empty line added above.
    EXPECT_EQ(Form().Memo1->Lines.Count(), c.emptied ? 0u : 2u) << c.what;
    // What the widget shows, not only what the program holds.
    auto* memo = dynamic_cast<gui::headless::HeadlessMemoWidget*>(&Form().Memo1->Widget());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text, c.emptied ? "" : before) << c.what;
    // Nothing else in the window changes.
    EXPECT_EQ(Form().EditSearch->Text(), " windows ") << c.what;
    EXPECT_TRUE(Form().CheckBox2->Checked()) << c.what;
    EXPECT_FALSE(Form().CheckBox1->Checked()) << c.what;
    EXPECT_EQ(Form().Memo1->Color(), 0x1E1E1Eu) << c.what;
  }
}

// Clearing a log that is already empty still asks the question, and a second Yes leaves the log
// empty without any message.
TEST_F(ClearCommand, AsksAgainOnAnEmptyLogAndWritesNothing) {
  AnswerNextBox(testsupport::Answer::Yes);
  ClearLog();
  AnswerNextBox(testsupport::Answer::Yes);
  ClearLog();
  EXPECT_EQ(widgets_.questions, (std::vector<std::string>{kQuestion, kQuestion}));
  EXPECT_EQ(Form().Memo1->Text(), "");
  EXPECT_EQ(Form().Memo1->Lines.Count(), 0u);
}

TEST_F(ClearCommand, ClearsWhatTheUserTyped) {
  auto* memo = dynamic_cast<gui::headless::HeadlessMemoWidget*>(&Form().Memo1->Widget());
  ASSERT_NE(memo, nullptr);
  // Text typed straight into the widget, with a CR LF inside and no line end at the close, must be
  // cleared too, not only lines added through the program.
  memo->UserTypes("typed\r\ntext without end");
  AnswerNextBox(testsupport::Answer::Yes);
  ClearLog();
  EXPECT_EQ(Form().Memo1->Lines.Count(), 0u);
  EXPECT_EQ(memo->text, "");
}

}  // namespace
