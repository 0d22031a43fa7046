// The log box and the search box repaint a blinking caret from what they drew before
// instead of drawing their text again, and what they show is always what Qt itself
// draws.
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleHints>

#include "tests/support/qt_window_test.h"
#include "platform/gui/qt/qt_text_edits.h"

namespace {

using testsupport::QtWindowTest;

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

// A widget and the twin it is compared with, each given the same changes.
template <class W>
struct Change {
  const char* what;
  std::function<void(W&)> apply;
};

// After each change, with the focus and without, the widget (`ours`, drawn on
// `oursSurface`) shows the same pixels as a stock Qt widget given the same change.
template <class W>
void ExpectTheTwinsPixels(W* ours, QWidget* oursSurface, W* twin, QWidget* twinSurface, QWidget* elsewhere,
                          const std::vector<Change<W>>& changes) {
  for (const Change<W>& change : changes) {
    // Each widget gets the change while it has the focus and has kept its pictures.
    Focus(ours);
    change.apply(*ours);
    QTest::qWait(20);
    const QImage oursFocused = oursSurface->grab().toImage();
    Focus(elsewhere);
    const QImage oursUnfocused = oursSurface->grab().toImage();
    Focus(twin);
    change.apply(*twin);
    QTest::qWait(20);
    const QImage twinFocused = twinSurface->grab().toImage();
    twin->clearFocus();
    QTest::qWait(20);
    const QImage twinUnfocused = twinSurface->grab().toImage();
    EXPECT_TRUE(oursFocused == twinFocused) << change.what << ", with the focus";
    EXPECT_TRUE(oursUnfocused == twinUnfocused) << change.what << ", without the focus";
  }
}

class KeptPictures : public QtWindowTest {
 protected:
  gui::qt::QtMemoEdit* Memo() {
    auto* memo = dynamic_cast<gui::qt::QtMemoEdit*>(Widget<QPlainTextEdit>("Memo1"));
    EXPECT_NE(memo, nullptr);
    return memo;
  }
  gui::qt::QtLineEdit* Search() {
    auto* edit = dynamic_cast<gui::qt::QtLineEdit*>(Widget<QLineEdit>("EditSearch"));
    EXPECT_NE(edit, nullptr);
    return edit;
  }
};

TEST_F(KeptPictures, ABlinkingCaretDoesNotDrawALongLineAgain) {
  const ScopedFlashTime fast(40);  // a blink every 20 ms
  struct Case {
    const char* what;
    QWidget* widget;
    QWidget* surface;  // what Qt paints the text on
    std::function<int()> drawings;
    std::function<void(const QString&)> setAtTheEnd;
    std::function<QRect()> caret;
  };
  const std::vector<Case> cases = {
      {"the log", Memo(), Memo()->viewport(), [this] { return Memo()->TextDrawings(); },
       [this](const QString& text) {
         Memo()->setPlainText(text);
         Memo()->moveCursor(QTextCursor::End);
       },
       [this] { return Memo()->cursorRect(); }},
      {"the search box", Search(), Search(), [this] { return Search()->TextDrawings(); },
       [this](const QString& text) {
         Search()->setText(text);
         Search()->end(false);
       },
       [this] { return Search()->inputMethodQuery(Qt::ImCursorRectangle).toRect(); }},
  };
  const QString line = QString(QStringLiteral("Windows ")).repeated(25000);
  for (const Case& c : cases) {
    c.setAtTheEnd(line);
    Focus(c.widget);
    // The first blinks draw the two pictures, with the caret and without; after
    // them, blinking draws nothing.
    PaintCounter paints(c.surface);
    ASSERT_TRUE(QTest::qWaitFor([&paints] { return paints.count >= 6; }, 10000)) << c.what << ": no blink";
    const int drawnBefore = c.drawings();
    ASSERT_TRUE(QTest::qWaitFor([&paints] { return paints.count >= 18; }, 10000)) << c.what << ": no blink";
    EXPECT_EQ(c.drawings(), drawnBefore) << c.what << ", over " << paints.count - 6 << " paints";
    // And the caret is still seen to blink: shown, then hidden.
    const QRect caret = c.caret().adjusted(-1, 0, 1, 0);
    const QImage first = c.surface->grab(caret).toImage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.surface->grab(caret).toImage() != first; }, 5000))
        << c.what << ": the caret does not blink";
  }
  EXPECT_EQ(Memo()->toPlainText(), line);
  EXPECT_EQ(Search()->text(), line);
}

TEST_F(KeptPictures, TheLogShowsWhatQtDrawsAfterEveryChange) {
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

  QString report;
  for (int i = 0; i < 40; ++i) report += QStringLiteral("Служба %1: %2\n").arg(i).arg(QString(i * 7, QLatin1Char('x')));
  QPalette dark = twin->palette();
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));
  using Edit = QPlainTextEdit;
  const std::vector<Change<Edit>> changes = {
      {"a report", [&](Edit& e) { e.setPlainText(report); }},
      {"the caret at the end", [](Edit& e) { e.moveCursor(QTextCursor::End); }},
      {"typed text", [](Edit& e) { QTest::keyClicks(&e, "abc"); }},
      {"the caret a line up", [](Edit& e) { e.moveCursor(QTextCursor::Up); }},
      {"a selection that ends at the caret",
       [](Edit& e) {
         QTextCursor cursor = e.textCursor();
         const int caret = cursor.position();
         cursor.setPosition(caret - 100);
         cursor.setPosition(caret, QTextCursor::KeepAnchor);
         e.setTextCursor(cursor);
       }},
      {"scrolled to the top", [](Edit& e) { e.verticalScrollBar()->setValue(0); }},
      {"scrolled right", [](Edit& e) { e.horizontalScrollBar()->setValue(60); }},
      {"dark colours", [&](Edit& e) { e.setPalette(dark); }},
      {"a line added at the end",
       [](Edit& e) {
         QTextCursor cursor(e.document());
         cursor.movePosition(QTextCursor::End);
         cursor.insertText(QStringLiteral("ещё строка"));
       }},
      {"a larger font",
       [](Edit& e) {
         QFont font = e.font();
         font.setPointSizeF(font.pointSizeF() + 2);
         e.setFont(font);
       }},
      {"cleared", [](Edit& e) { e.clear(); }},
  };
  ExpectTheTwinsPixels<Edit>(Memo(), Memo()->viewport(), twin, twin->viewport(), Search(), changes);
}

TEST_F(KeptPictures, TheSearchBoxShowsWhatQtDrawsAfterEveryChange) {
  const ScopedFlashTime steady(0);
  // The twin sits where the search box sits, on a window of the same colour.
  QWidget twinWindow;
  twinWindow.setPalette(Window().centralWidget()->palette());
  twinWindow.setAutoFillBackground(true);
  auto* twin = new QLineEdit(&twinWindow);
  twin->setMaxLength(Search()->maxLength());
  twin->setFont(Search()->font());
  twin->setPalette(Search()->palette());
  twin->setGeometry(Search()->geometry());
  twinWindow.resize(Window().size());
  twinWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&twinWindow));

  const QString words = QString(QStringLiteral("Поиск в журнале ")).repeated(400);
  QPalette dark = twin->palette();
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));
  using Edit = QLineEdit;
  const std::vector<Change<Edit>> changes = {
      {"a long text", [&](Edit& e) { e.setText(words); }},
      {"the caret at the start", [](Edit& e) { e.home(false); }},
      {"typed text", [](Edit& e) { QTest::keyClicks(&e, "abc"); }},
      {"a selection", [](Edit& e) { e.cursorForward(true, 12); }},
      {"the caret at the end", [](Edit& e) { e.end(false); }},
      {"dark colours", [&](Edit& e) { e.setPalette(dark); }},
      {"a larger font",
       [](Edit& e) {
         QFont font = e.font();
         font.setPointSizeF(font.pointSizeF() + 2);
         e.setFont(font);
       }},
      {"cleared", [](Edit& e) { e.clear(); }},
  };
  ExpectTheTwinsPixels<Edit>(Search(), Search(), twin, twin, Memo(), changes);
}

}  // namespace
