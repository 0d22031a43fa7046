// Search and clear in the real Qt window: typed text, the message box and the
// confirmation dialog answered the way a user answers them.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "tests/support/qt_window_test.h"

namespace {

using testsupport::Answer;
using testsupport::QtWindowTest;

// Types text key by key, any character (QTest::keyClicks knows ASCII only).
void TypeInto(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    if (ch == QLatin1Char('\n'))
      QTest::keyClick(widget, Qt::Key_Return);
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

class SearchClearWindow : public QtWindowTest {
 protected:
  void SetLog(const std::vector<std::string>& lines) {
    Form().Memo1->Clear();
    for (const std::string& line : lines) Form().Memo1->Lines.Add(line);
    Form().Window().FlushMemos();
  }

  void TypeSearch(const QString& text) {
    auto* edit = Widget<QLineEdit>("EditSearch");
    edit->clear();
    // A tab cannot be typed into the box, only pasted.
    if (text.contains(QLatin1Char('\t')))
      edit->setText(text);
    else
      TypeInto(edit, text);
  }

  // Clicks "Найти" and answers the box with OK; what the box showed.
  testsupport::SeenBox SearchAndReadTheAnswer() {
    const auto seen = AnswerNextBox(Answer::Ok);
    Search();
    return *seen;
  }
};

TEST_F(SearchClearWindow, ATypedSearchIsAnsweredInTheMessageBox) {
  SetLog({"Система: Windows 10/11", "Build: 19045", "WINDOWS Update", "процесс", "Процесс"});
  struct Case {
    QString typed;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {" windows ", "Найдено совпадений: 2"},
      {"\tBUILD", "Найдено совпадений: 1"},
      {"процесс", "Найдено совпадений: 1"},
      {"   ", "Введите текст для поиска"},
      {"", "Введите текст для поиска"},
      {"Linux", "Совпадений не найдено"},
  };
  for (const Case& c : cases) {
    TypeSearch(c.typed);
    const testsupport::SeenBox seen = SearchAndReadTheAnswer();
    EXPECT_EQ(seen.text, c.answer) << c.typed.toStdString();
    EXPECT_EQ(seen.title, "quorvane_gui_tests");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons.size(), 1u);
    // The box keeps what the user typed, blanks included; the log is untouched.
    EXPECT_EQ(Widget<QLineEdit>("EditSearch")->text(), c.typed);
    EXPECT_EQ(LogLines().size(), 5u);
  }
}

TEST_F(SearchClearWindow, SearchesWhatTheUserTypedIntoTheLog) {
  SetLog({});
  auto* memo = Widget<QPlainTextEdit>("Memo1");
  memo->setFocus();
  // A no-break space typed into the log and into the search box.
  TypeInto(memo, QString::fromUtf8("a\u00A0b\na b\nx\u00A0"));
  TypeSearch(QString::fromUtf8("\u00A0"));
  EXPECT_EQ(SearchAndReadTheAnswer().text, "Найдено совпадений: 2");
  TypeSearch("A B");
  EXPECT_EQ(SearchAndReadTheAnswer().text, "Найдено совпадений: 1");
}

TEST_F(SearchClearWindow, TheConfirmationClearsOnlyOnYes) {
  struct Case {
    Answer answer;
    bool emptied;
  };
  const std::vector<Case> cases = {
      {Answer::Escape, false}, {Answer::CloseBox, false}, {Answer::No, false},
      {Answer::Enter, true},   {Answer::Yes, true},
  };
  for (const Case& c : cases) {
    SetLog({"Система: Windows 10/11", "", "Build: 19045"});
    TypeSearch("windows");
    Click("CheckBox3");
    const bool checked = Widget<QCheckBox>("CheckBox3")->isChecked();
    const auto seen = AnswerNextBox(c.answer);
    ClearLog();

    EXPECT_EQ(seen->title, "Confirmation");
    EXPECT_EQ(seen->text, "Очистить содержимое Memo?");
    EXPECT_EQ(seen->icon, QMessageBox::Question);
    EXPECT_EQ(seen->buttons, (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_EQ(seen->defaultButton, "&Yes");
    const int answer = static_cast<int>(c.answer);
    if (c.emptied) {
      EXPECT_TRUE(LogLines().empty()) << answer;
      EXPECT_EQ(Widget<QPlainTextEdit>("Memo1")->toPlainText(), "") << answer;
      EXPECT_EQ(Form().Memo1->Lines.Count(), 0u) << answer;
    } else {
      EXPECT_EQ(LogLines(), (std::vector<std::string>{"Система: Windows 10/11", "", "Build: 19045"})) << answer;
    }
    EXPECT_EQ(Widget<QLineEdit>("EditSearch")->text(), "windows") << answer;
    EXPECT_EQ(Widget<QCheckBox>("CheckBox3")->isChecked(), checked) << answer;
  }
  // After a clear, nothing is found and the ready line does not come back.
  TypeSearch("Программа");
  EXPECT_EQ(SearchAndReadTheAnswer().text, "Совпадений не найдено");
}

}  // namespace
