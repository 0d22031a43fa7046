// Saving from the real Qt window: what the box says, the bytes in the file for a
// report and for text the user typed, and a window left as it was.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/qt_window_test.h"
#include "tests/support/fake_save_inputs.h"
#include "platform/system/clock.h"
#include "platform/system/executable_path.h"
#include "platform/system/locale_formats.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Answer;
using testsupport::FakeClock;
using testsupport::FakeExecutable;
using testsupport::FakeFormats;
using testsupport::QtWindowTest;

// Joins lines with "\r\n" between them and none after the last: {"a", "b"} gives "a\r\nb", and an
// empty list gives "".
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

class SaveLogWindow : public QtWindowTest {
 protected:
  // The fakes are put into platform_ when the fixture is built, ahead of SetUp and so ahead of the
  // base setup.
  SaveLogWindow() { platform_.Put(exe_, clock_, formats_); }
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; a null result
    // means no folder was made.
    char pattern[] = "/tmp/quorvane-save-gui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The fake executable sits in the scratch folder, which is where the tests expect the saved
    // file. Set before the base SetUp so it already sees this path.
    exe_.path = (folder_ / "quorvane").string();
    QtWindowTest::SetUp();
  }
  void TearDown() override {
    // The window is taken down first, then the folder and whatever was saved into it.
    QtWindowTest::TearDown();
    fs::remove_all(folder_);
  }

  std::string LogBytes() {
    // Binary mode keeps each "\r\n" as written; a file that does not exist reads as "".
    std::ifstream in(folder_ / "SystemInfoLog.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testsupport::SeenBox Save() {
    // The OK answer is armed before SaveLog shows its box; the returned handle then holds what
    // that box showed.
    const auto seen = AnswerNextBox(Answer::Ok);
    SaveLog();
    return *seen;
  }

  fs::path folder_;
  FakeExecutable exe_;
  FakeClock clock_;
  FakeFormats formats_;
};

const std::string kHeader = "--- Отчет 14.12.2025 9:05:07 ---\r\n";

TEST_F(SaveLogWindow, SavesTheReportAndWhatTheUserTypedAndChangesNothing) {
  Widget<QCheckBox>("CheckBox1")->setChecked(true);
  GetReport();
  Widget<QLineEdit>("EditSearch")->setText(QString::fromUtf8("Система"));
  const std::vector<std::string> report = LogLines();
  ASSERT_GE(report.size(), 4u);

  const testsupport::SeenBox first = Save();
  EXPECT_EQ(first.text, "Лог сохранен: " + (folder_ / "SystemInfoLog.txt").string());
  EXPECT_EQ(first.title, "quorvane_gui_tests");
  EXPECT_EQ(first.buttons.size(), 1u);
  // The header, the report's lines, a line end after the last of them and one empty line.
  const std::string firstBlock = kHeader + Joined(report) + "\r\n\r\n";
  EXPECT_EQ(LogBytes(), firstBlock);

  // The user types at the end of the log: no line end after it, a no-break space in it.
  auto* memo = Widget<QPlainTextEdit>("Memo1");
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  // Each character goes as its own key event carrying its text, because QTest::keyClicks handles
  // ASCII only.
  for (const QChar ch : QString::fromUtf8("ввод\u00A0x"))
    QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  const std::vector<std::string> typed = LogLines();
  const QString shown = memo->toPlainText();

  const testsupport::SeenBox second = Save();
  EXPECT_EQ(second.text, first.text);
  // The second save appends after the first block, and this block ends with a single line end.
  EXPECT_EQ(LogBytes(), firstBlock + kHeader + Joined(report) + "\r\nввод\u00A0x\r\n");

  // The window is as it was: log, search text, check boxes.
  EXPECT_EQ(LogLines(), typed);
  EXPECT_EQ(memo->toPlainText(), shown);
  EXPECT_EQ(Widget<QLineEdit>("EditSearch")->text(), QString::fromUtf8("Система"));
  EXPECT_TRUE(Widget<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_FALSE(Widget<QCheckBox>("CheckBox2")->isChecked());
}

TEST_F(SaveLogWindow, AFailureIsToldInTheBoxAndTheNextSaveWorks) {
  // A directory where the file should be makes the save fail, and the box carries the system's
  // error text.
  fs::create_directory(folder_ / "SystemInfoLog.txt");
  EXPECT_EQ(Save().text, "Ошибка сохранения: Is a directory");
  fs::remove(folder_ / "SystemInfoLog.txt");
  EXPECT_EQ(Save().text, "Лог сохранен: " + (folder_ / "SystemInfoLog.txt").string());
  // Only the second save wrote, and it holds only the ready line.
  EXPECT_EQ(LogBytes(), kHeader + "Программа готова к работе.\r\n\r\n");
}

}  // namespace
