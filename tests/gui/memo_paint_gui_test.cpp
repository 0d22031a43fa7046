// The log box repaints a blinking caret from what it drew before instead of drawing
// the text again, and what it shows is always what Qt itself draws.
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleHints>

#include "gui_support.h"
#include "platform/gui/qt/qt_memo_edit.h"

namespace {

using guitest::QtWindowTest;

// The caret's blink time for the length of a scope (0: a caret that does not blink).
class ScopedFlashTime {
 public:
  explicit ScopedFlashTime(int ms) : saved_(QGuiApplication::styleHints()->cursorFlashTime()) {
    QGuiApplication::styleHints()->setCursorFlashTime(ms);
  }
  ~ScopedFlashTime() { QGuiApplication::styleHints()->setCursorFlashTime(saved_); }

 private:
  int saved_;
};

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Gives the widget the keyboard focus in its window and lets the window settle.
void Focus(QWidget* widget) {
  widget->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->isActiveWindow(); }, 5000));
  widget->setFocus();
  ASSERT_TRUE(widget->hasFocus());
  QTest::qWait(20);
}

class MemoPaint : public QtWindowTest {
 protected:
  gui::qt::QtMemoEdit* Memo() {
    auto* memo = dynamic_cast<gui::qt::QtMemoEdit*>(Widget<QPlainTextEdit>("Memo1"));
    EXPECT_NE(memo, nullptr);
    return memo;
  }
};

TEST_F(MemoPaint, ABlinkingCaretDoesNotDrawALongLineAgain) {
  const ScopedFlashTime fast(40);  // a blink every 20 ms
  const QString line = QString(QStringLiteral("Windows ")).repeated(50000);
  Memo()->setPlainText(line);
  Memo()->moveCursor(QTextCursor::End);
  Focus(Memo());
  PaintCounter paints(Memo()->viewport());
  const int drawnBefore = Memo()->TextDrawings();
  ASSERT_TRUE(QTest::qWaitFor([&paints] { return paints.count >= 12; }, 10000)) << "the caret did not blink";
  // The two pictures, with the caret and without, and nothing after them.
  EXPECT_LE(Memo()->TextDrawings() - drawnBefore, 2) << "over " << paints.count << " paints";
  // And the caret is still seen to blink: shown, then hidden.
  const QRect caret = Memo()->cursorRect().adjusted(-1, 0, 1, 0);
  const QImage first = Memo()->viewport()->grab(caret).toImage();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Memo()->viewport()->grab(caret).toImage() != first; }, 5000))
      << "the caret does not blink";
  EXPECT_EQ(Memo()->toPlainText(), line);
}

// What the log box shows after each change, with and without the focus, is what a
// plain QPlainTextEdit with the same settings and the same changes shows.
TEST_F(MemoPaint, ShowsWhatQtDrawsAfterEveryChange) {
  const ScopedFlashTime steady(0);  // a caret that does not blink: both show it alike
  QWidget twinWindow;
  auto* twin = new QPlainTextEdit(&twinWindow);
  twin->setLineWrapMode(QPlainTextEdit::NoWrap);
  twin->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  twin->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  twin->setFont(Memo()->font());
  twin->setPalette(Memo()->palette());
  twin->setGeometry(Memo()->geometry());
  twinWindow.resize(Window().size());
  twinWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&twinWindow));
  auto* other = Widget<QLineEdit>("EditSearch");

  QString report;
  for (int i = 0; i < 40; ++i) report += QStringLiteral("Служба %1: %2\n").arg(i).arg(QString(i * 7, QLatin1Char('x')));
  QPalette dark = twin->palette();
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));

  struct Change {
    const char* what;
    std::function<void(QPlainTextEdit&)> apply;
  };
  const std::vector<Change> changes = {
      {"a report", [&](QPlainTextEdit& e) { e.setPlainText(report); }},
      {"the caret at the end", [](QPlainTextEdit& e) { e.moveCursor(QTextCursor::End); }},
      {"typed text", [](QPlainTextEdit& e) { QTest::keyClicks(&e, "abc"); }},
      {"the caret a line up", [](QPlainTextEdit& e) { e.moveCursor(QTextCursor::Up); }},
      {"a selection that ends at the caret",
       [](QPlainTextEdit& e) {
         QTextCursor cursor = e.textCursor();
         const int caret = cursor.position();
         cursor.setPosition(caret - 100);
         cursor.setPosition(caret, QTextCursor::KeepAnchor);
         e.setTextCursor(cursor);
       }},
      {"scrolled to the top", [](QPlainTextEdit& e) { e.verticalScrollBar()->setValue(0); }},
      {"scrolled right", [](QPlainTextEdit& e) { e.horizontalScrollBar()->setValue(60); }},
      {"dark colours", [&](QPlainTextEdit& e) { e.setPalette(dark); }},
      {"a line added at the end",
       [](QPlainTextEdit& e) {
         QTextCursor cursor(e.document());
         cursor.movePosition(QTextCursor::End);
         cursor.insertText(QStringLiteral("ещё строка"));
       }},
      {"a longer font", [](QPlainTextEdit& e) {
         QFont font = e.font();
         font.setPointSizeF(font.pointSizeF() + 2);
         e.setFont(font);
       }},
      {"cleared", [](QPlainTextEdit& e) { e.clear(); }},
  };
  for (const Change& change : changes) {
    // Each box gets the change while it has the focus and has kept its pictures.
    Focus(Memo());
    change.apply(*Memo());
    QTest::qWait(20);
    const QImage memoFocused = Memo()->viewport()->grab().toImage();
    Focus(other);
    const QImage memoUnfocused = Memo()->viewport()->grab().toImage();
    Focus(twin);
    change.apply(*twin);
    QTest::qWait(20);
    const QImage twinFocused = twin->viewport()->grab().toImage();
    twin->clearFocus();
    QTest::qWait(20);
    const QImage twinUnfocused = twin->viewport()->grab().toImage();
    EXPECT_TRUE(memoFocused == twinFocused) << change.what << ", with the focus";
    EXPECT_TRUE(memoUnfocused == twinUnfocused) << change.what << ", without the focus";
  }
}

}  // namespace
