// Search and clear in the real Quorvane.exe window under Wine: the answer in the
// message box, and the confirmation's Escape, close box, No, Enter and Yes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/windows/window_driver.h"

namespace {

using windows_test::Answer;
using windows_test::QuorvaneProcess;

// The one button of the message box, which the system captions in the language of
// its user interface: "OK" in English ("ОК" in Russian, and so on).
void ExpectTheOkButtonOnly(const windows_test::SeenBox& box) {
  EXPECT_TRUE(box.hasOkButton);
  if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH) {
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
  } else {
    EXPECT_EQ(box.buttons.size(), 1u);
  }
}

TEST(SearchWindow, ATypedSearchIsAnsweredInTheMessageBox) {
  QuorvaneProcess app;
  app.GetReport();  // the report: "Система: Windows 10/11", "Build: ...", "... 64-бит"
  ASSERT_TRUE(app.HandlerEnded());
  app.TypeIntoLog("typed WINDOWS line\r\n");
  const std::vector<std::string> log = app.LogLines();
  struct Case {
    const char* typed;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {" windows ", "Найдено совпадений: 2"},
      {"\tBUILD: ", "Найдено совпадений: 1"},
      {"бит", "Найдено совпадений: 1"},
      {"БИТ", "Совпадений не найдено"},
      {" \t  ", "Введите текст для поиска"},
      {"", "Введите текст для поиска"},
      {"Linux", "Совпадений не найдено"},
  };
  for (const Case& c : cases) {
    app.SetText("EditSearch", c.typed);
    const auto box = app.AnswerNextBox(Answer::Ok);
    app.Search();
    ASSERT_TRUE(box->shown) << c.typed << ": no box shown";
    EXPECT_EQ(box->text, c.answer) << c.typed;
    EXPECT_EQ(box->title, "Quorvane");
    ExpectTheOkButtonOnly(*box);
    EXPECT_FALSE(app.CurrentBox().has_value());
    // The box keeps what was typed; the log is unchanged.
    EXPECT_EQ(app.Text("EditSearch"), c.typed);
    EXPECT_EQ(app.LogLines(), log);
  }
}

TEST(ClearWindow, TheConfirmationEmptiesTheLogOnlyOnYes) {
  QuorvaneProcess app;
  struct Case {
    Answer answer;
    const char* what;
    bool emptied;
  };
  const std::vector<Case> cases = {
      {Answer::Escape, "Escape", false}, {Answer::CloseBox, "close box", false}, {Answer::No, "No", false},
      {Answer::Enter, "Enter", true},     {Answer::Yes, "Yes", true},
  };
  for (const Case& c : cases) {
    app.GetReport();
    ASSERT_TRUE(app.HandlerEnded());
    app.SetText("EditSearch", "windows");
    app.SetChecked("CheckBox2", true);
    const std::string before = app.LogText();

    const auto box = app.AnswerNextBox(c.answer);
    app.ClearLog();
    ASSERT_TRUE(box->shown) << c.what << ": no confirmation";
    EXPECT_EQ(box->title, "Confirmation");
    EXPECT_NE(box->text.find("Очистить содержимое Memo?"), std::string::npos) << box->text;
    EXPECT_EQ(box->buttons, (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_TRUE(box->hasIcon);
    EXPECT_FALSE(app.CurrentBox().has_value()) << c.what;

    EXPECT_EQ(app.LogText(), c.emptied ? "" : before) << c.what;
    EXPECT_EQ(app.Text("EditSearch"), "windows") << c.what;
    EXPECT_TRUE(app.Checked("CheckBox2")) << c.what;
  }
  // After the clear nothing is found, the ready line included.
  app.SetText("EditSearch", "Программа");
  const auto box = app.AnswerNextBox(Answer::Ok);
  app.Search();
  ASSERT_TRUE(box->shown);
  EXPECT_EQ(box->text, "Совпадений не найдено");
}

}  // namespace
