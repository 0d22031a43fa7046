// The real Qt window, checked as a user sees it.
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "common/exception.h"
#include "tests/support/qt_window_test.h"
#include "platform/gui/widget_set.h"

namespace {

using testsupport::Answer;
using testsupport::QtWindowTest;

// Reads the density from the Qt backend the tests borrow, so the geometry test picks its expected
// row by the same value the window was laid out with.
int ScreenPPI() { return testsupport::LentQtBackend::Backend().ScreenPPI(); }

// Checks the state right after start-up: the title, a log holding only the ready line, an empty
// search box, all three check boxes cleared, and a log box that never wraps, stays editable and
// always shows its vertical scroll bar.
TEST_F(QtWindowTest, OpensWithTheReadyLineAndClearedControls) {
  EXPECT_EQ(Window().windowTitle().toStdString(), "Quorvane 2.0");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Программа готова к работе."});
  EXPECT_EQ(Widget<QLineEdit>("EditSearch")->text(), "");
  for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"}) EXPECT_FALSE(Widget<QCheckBox>(box)->isChecked()) << box;
  EXPECT_EQ(Widget<QPushButton>("Button1")->text().toStdString(), "Получить информацию");
  const auto* memo = Widget<QPlainTextEdit>("Memo1");
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_FALSE(memo->isReadOnly());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// The inner area and every control follow the density the screen reports; the
// test binary runs once per density (96, 120 and 144 pixels per inch).
TEST_F(QtWindowTest, GeometryFollowsTheScreenDensity) {
  // One row per density: the client area's size in pixels and the rectangles of the log box, the
  // search box and the clear button.
  struct Expected {
    int ppi, width, height;
    QRect memo, edit, clear;
  };
  // Each row follows the 96 ppi layout scaled by the density; the heights scale exactly, e.g. 464
  // × 120/96 = 580 and 464 × 144/96 = 696.
  const Expected table[] = {
      {96, 937, 464, {13, 13, 896, 224}, {13, 243, 560, 25}, {595, 275, 314, 25}},
      {120, 1171, 580, {16, 16, 1120, 280}, {16, 304, 700, 31}, {744, 344, 392, 31}},
      {144, 1405, 696, {19, 19, 1344, 336}, {19, 365, 840, 37}, {893, 413, 470, 37}},
  };
  // The matching row is found by scanning; a density missing from the table leaves null, and the
  // assertion stops the test before it is dereferenced.
  const Expected* expected = nullptr;
  for (const Expected& row : table)
    if (row.ppi == ScreenPPI()) expected = &row;
  ASSERT_NE(expected, nullptr) << "no expectation for " << ScreenPPI() << " ppi";

  const QWidget* client = Window().centralWidget();
  EXPECT_EQ(client->size(), QSize(expected->width, expected->height));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(Window().minimumSize(), Window().maximumSize()) << "the window must not be resizable";
  // The position is the same at every density, unlike the sizes.
  EXPECT_EQ(Window().pos(), QPoint(352, 32));
  EXPECT_EQ(Widget<QWidget>("Memo1")->geometry(), expected->memo);
  EXPECT_EQ(Widget<QWidget>("EditSearch")->geometry(), expected->edit);
  EXPECT_EQ(Widget<QWidget>("ButtonClear")->geometry(), expected->clear);
  // Nine points at every density.
  EXPECT_DOUBLE_EQ(Widget<QWidget>("Button1")->font().pointSizeF(), 9.0);
  // The point size alone would pass at any density; the pixel size ties the font to the screen,
  // e.g. nine points are 9 × 96/72 = 12 pixels at 96 ppi and 18 at 144, allowing one pixel for the
  // font's rounding.
  EXPECT_NEAR(QFontInfo(Widget<QWidget>("Button1")->font()).pixelSize(), 9.0 * ScreenPPI() / 72.0, 1.0);
  // Check boxes show their whole caption.
  for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"})
    EXPECT_GE(Widget<QWidget>(box)->width(), Widget<QWidget>(box)->sizeHint().width()) << box;
}

TEST_F(QtWindowTest, TabVisitsTheControlsInTheStoredOrder) {
  // Key clicks only move focus in an active window, so the test waits for activation before
  // setting focus.
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Widget<QWidget>("Memo1")->setFocus();
  // Lets the focus change be delivered before focusWidget is first read.
  QApplication::processEvents();
  std::vector<std::string> visited;
  // Each pass records the focused control and then presses Tab, so nine passes see the whole chain
  // and leave focus on whatever follows its last control.
  for (int i = 0; i < 9; ++i) {
    visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // CheckBox2 comes before CheckBox1: the order is the stored one, not the names' order.
  EXPECT_EQ(visited, (std::vector<std::string>{"Memo1", "EditSearch", "ButtonSearch", "Button1", "Button2",
                                               "ButtonClear", "CheckBox2", "CheckBox1", "CheckBox3"}));
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "Memo1") << "Tab wraps around";
  // Backtab from the wrapped-around log box returns to the last control of the chain.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "CheckBox3");
}

TEST_F(QtWindowTest, TheMenuBarHoldsFileAndView) {
  std::vector<std::string> menus;
  // Only the bar's own actions are read, so the items inside each menu are not listed here.
  for (QAction* action : Window().menuBar()->actions()) menus.push_back(action->text().toStdString());
  EXPECT_EQ(menus, (std::vector<std::string>{"Файл", "Вид"}));
  EXPECT_EQ(Action("MenuItem2")->text().toStdString(), "Выход");
  EXPECT_EQ(Action("MenuItem4")->text().toStdString(), "Светлая тема");
  EXPECT_EQ(Action("MenuItem5")->text().toStdString(), "Тёмная тема");
}

TEST_F(QtWindowTest, ThemeItemsGiveTheColoursTheirCaptionsName) {
  const auto memoBase = [this] {
    return Widget<QPlainTextEdit>("Memo1")->palette().color(QPalette::Base);
  };
  // Dark comes first so that choosing light afterwards is seen to change the colour back, whatever
  // theme the window started with.
  ChooseDarkTheme();
  EXPECT_EQ(memoBase(), QColor(30, 30, 30));
  ChooseLightTheme();
  EXPECT_EQ(memoBase(), QColor(255, 255, 255));
}

TEST_F(QtWindowTest, AClickOnGetInformationWritesTheReport) {
  GetReport();
  std::vector<std::string> lines = LogLines();
  // The ready line does not survive a report: a report of four lines leaves exactly four.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "=== Информация об операционной системе ===");
  // rfind with position 0 only tests that the line starts with the prefix, since the system's name
  // and build differ by machine.
  EXPECT_EQ(lines[1].rfind("Система: ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("Build: ", 0), 0u);
  EXPECT_EQ(lines[3], "Архитектура приложения: 64-бит");

  // With CheckBox1 ticked the report gains an empty separator and a two-line localisation section,
  // eight lines in all.
  Click("CheckBox1");
  EXPECT_TRUE(Widget<QCheckBox>("CheckBox1")->isChecked());
  GetReport();
  lines = LogLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "=== Локализация ===");
  EXPECT_EQ(lines[6].rfind("Язык: ", 0), 0u);
  EXPECT_EQ(lines[7].rfind("Страна: ", 0), 0u);
}

TEST_F(QtWindowTest, TypedTextIsPartOfTheLog) {
  auto* memo = Widget<QPlainTextEdit>("Memo1");
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, "abc");
  // The program's side returns the log with CR LF between lines while the Qt box holds the typed
  // text.
  EXPECT_EQ(Form().Memo1->Text(), "Программа готова к работе.\r\nabc");
  Form().Memo1->Lines.Add("x");
  // Lines.Add changes the program's side only; FlushMemos carries it into the Qt box before the
  // log is read.
  Form().Window().FlushMemos();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Программа готова к работе.", "abc", "x"}));
}

// The log box shows the log's text as Qt shows it with each CR LF a line break:
// whatever other CR, LF or broken UTF-8 the text holds, set whole or appended.
TEST_F(QtWindowTest, TheLogBoxShowsEachCrLfAsALineBreakAndKeepsTheRest) {
  const std::vector<std::string> texts = {
      "a\r\nb",     "a\rb",        "a\r\r\nb",     "a\n\rb",        "a\r",
      "\r\n",       "\r\r\n\n",     "a\r\nb\r\n",  "Служба\r\nПроцесс", "bad \xD0\r\n\x9F end",
      "\r",          "",           "a\n\nb",     "x\r\n\r\ny",
  };
  // The reference replaces only CR LF pairs with LF and lets a plain QPlainTextEdit decide the
  // rest, so a lone CR, a lone LF or a broken UTF-8 byte is expected to look however Qt shows it.
  const auto asQtShowsIt = [](const std::string& text) {
    QPlainTextEdit plain;
    plain.setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return plain.toPlainText();
  };
  auto* memo = Widget<QPlainTextEdit>("Memo1");
  // Each text is checked twice: set as the whole text, then added as a line after "first\r\n",
  // where the added line ends in a CR LF of its own.
  for (const std::string& text : texts) {
    // The trace prints the text escaped, so a failure names which of the fourteen inputs broke.
    SCOPED_TRACE(testing::PrintToString(text));
    Form().Memo1->SetText(text);
    Form().Window().FlushMemos();
    EXPECT_EQ(memo->toPlainText(), asQtShowsIt(text));
    // Appended after a line already shown: the line and its CR LF.
    Form().Memo1->SetText("first\r\n");
    Form().Window().FlushMemos();
    Form().Memo1->Lines.Add(text);
    Form().Window().FlushMemos();
    EXPECT_EQ(memo->toPlainText(), asQtShowsIt("first\r\n" + text + "\r\n"));
  }
}

// A middle click into the log with no selection anywhere on the display pastes
// data of no format at all, as Ctrl+V and Shift+Insert do from a clipboard whose
// owner has ended: the log stays as it was, and a paste of text still arrives.
TEST_F(QtWindowTest, APasteOfNothingLeavesTheLogAsItWas) {
  auto* memo = Widget<QPlainTextEdit>("Memo1");
  // Both the lines and the raw text are kept, so a paste that changed only the line breaks is
  // caught as well.
  const std::vector<std::string> before = LogLines();
  const std::string text = Form().Memo1->Text();
  struct Case {
    const char* keys;
    Qt::Key key;
    Qt::KeyboardModifier modifier;
  };
  const Case cases[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier}, {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
  for (const Case& c : cases) {
    // An empty QMimeData holds no format at all; the clipboard takes ownership of it.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, c.key, c.modifier);
    EXPECT_EQ(LogLines(), before) << c.keys;
    EXPECT_EQ(Form().Memo1->Text(), text) << c.keys;
  }
  // A real text paste must still arrive after the empty ones; the cursor is still at the end from
  // the last case, so it appends.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("вставка"));
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form().Memo1->Text(), text + "вставка");
}

TEST_F(QtWindowTest, EnterOnAFocusedButtonPressesIt) {
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Widget<QWidget>("Button1")->setFocus();
  // Return on the focused button gives the four-line report, as a click does.
  QTest::keyClick(Widget<QWidget>("Button1"), Qt::Key_Return);
  EXPECT_EQ(LogLines().size(), 4u);
}

TEST_F(QtWindowTest, AnEscapedErrorIsReportedAndTheUserContinues) {
  // The answer is arranged before the handler runs, because the box appears inside RunHandler; the
  // returned value records what that box showed.
  const auto seen = AnswerNextBox(Answer::Enter);
  // The exception escapes the lambda after the log line was added, so the box reports it while the
  // line stays in the log.
  Form().Window().RunHandler([this] {
    Form().Memo1->Lines.Add("до сбоя");
    throw Exception("Сбой чтения");
  });
  // The box's text ends with a full stop that the exception's own text lacks.
  EXPECT_EQ(seen->text, "Сбой чтения.");
  EXPECT_EQ(seen->title, "quorvane_gui_tests");
  EXPECT_EQ(seen->buttons, (std::vector<std::string>{"Продолжить", "Завершить"}));
  EXPECT_EQ(LogLines().back(), "до сбоя");
  EXPECT_TRUE(Window().isVisible());
}

TEST_F(QtWindowTest, ExitAndTheCloseBoxCloseTheWindow) {
  Exit();
  EXPECT_FALSE(Window().isVisible());
  Window().show();
  QApplication::processEvents();
  // close returns true when the window accepts the close.
  EXPECT_TRUE(Window().close());  // what the title bar's close box does
  EXPECT_FALSE(Window().isVisible());
}

// The one test that reads the global Form1: it points at the window while the
// program runs, and at nothing once the window has closed.
TEST(QtApplication, RunEndsWithExitCodeZeroAfterExit) {
  // Cleared first, so the last check shows RunApplication itself leaves it null rather than an
  // earlier value remaining.
  Form1 = nullptr;
  // The timer fires 50 ms into the event loop RunApplication starts; if no main window is shown it
  // quits the loop at once, so the test cannot hang.
  QTimer::singleShot(50, [] {
    QMainWindow* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<QMainWindow*>(top); window != nullptr && window->isVisible()) shown = window;
    if (shown == nullptr) {
      ADD_FAILURE() << "no main window shown";
      return QApplication::quit();
    }
    // A null Form1 gives null here, which fails the comparison with the shown window.
    EXPECT_EQ(Form1 != nullptr ? gui::qt::QtWidgetSet::WindowOf(Form1->Window()) : nullptr, shown);
    // The exit item is found by object name among all of the window's actions, not through the
    // menu bar.
    for (QAction* action : shown->findChildren<QAction*>())
      if (action->objectName() == "MenuItem2") action->trigger();  // "Выход"
  });
  const testsupport::FakePlatform platform;
  // RunApplication returns only after the loop ends, here because of the triggered exit item.
  EXPECT_EQ(RunApplication(testsupport::LentQtBackend::Backend(), platform.Get()), 0);
  EXPECT_EQ(Form1, nullptr);
}

}  // namespace
