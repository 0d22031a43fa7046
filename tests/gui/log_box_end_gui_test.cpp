// After a report the log box shows where the last line was added, as the
// Windows memo does: the caret after it, nothing selected, the box scrolled just
// so far that it shows the caret, whether the report filled an empty box, went below an earlier one or
// came after the user had scrolled up and selected text.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <functional>

#include "tests/support/fake_ps.h"
#include "tests/support/qt_window_test.h"

namespace {

using testsupport::QtWindowTest;

TEST_F(QtWindowTest, AfterAReportTheLogBoxShowsItsEnd) {
  testsupport::ScratchFolder temp("quorvane-temp");
  testsupport::ScopedVariable useTemp("TEMP", temp.str());
  testsupport::FakePs ps(60);  // more lines than the box shows
  TickOnly({.processes = true});
  auto* memo = Widget<QPlainTextEdit>("Memo1");
  QScrollBar* bar = memo->verticalScrollBar();
  struct Case {
    const char* what;
    std::function<void()> before;
  };
  const std::vector<Case> cases = {
      {"into the box as it opened", [] {}},
      {"below an earlier report", [] {}},
      {"after the user scrolled up and selected the first line",
       [&] {
         QTextCursor cursor(memo->document());
         cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
         memo->setTextCursor(cursor);
         bar->setValue(0);
       }},
      {"after the log was cleared", [&] {
         AnswerNextBox(testsupport::Answer::Yes);
         ClearLog();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    GetReport();
    QApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0) << "the report fits the box, so nothing shows whether it scrolls";
    const QTextCursor caret = memo->textCursor();
    EXPECT_TRUE(caret.atEnd());
    EXPECT_FALSE(caret.hasSelection());
    // The caret's line and the report's last line lie inside the box.
    const QRect box = memo->viewport()->rect();
    EXPECT_TRUE(box.contains(memo->cursorRect())) << "caret at y " << memo->cursorRect().y();
    QTextCursor lastLine(memo->document());
    lastLine.movePosition(QTextCursor::End);
    lastLine.movePosition(QTextCursor::PreviousBlock);
    const QRect line = memo->cursorRect(lastLine);
    EXPECT_TRUE(box.contains(line)) << "the last line at y " << line.y() << ", the box " << box.height() << " high";
  }
}

}  // namespace
