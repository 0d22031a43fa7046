// Keys a user presses in the real window, sent through the X server: the log keeps
// its report whatever key reaches it, and F10 opens the menu bar.
#include <QMenu>
#include <QPlainTextEdit>
#include <iterator>

#include "tests/support/qt_window_test.h"
#include "tests/support/x_user.h"

namespace {

using testsupport::XUser;

// The ways a user's keys or mouse put the focus into the log.
struct WayIn {
  const char* what;
  const char* start;  // the control clicked first
  testsupport::KeySymbol key = 0;  // then this key, if any
  bool shift = false;
};

class RealInput : public testsupport::QtWindowTest {
 protected:
  void SetUp() override {
    QtWindowTest::SetUp();
    ASSERT_TRUE(user_.Ready()) << "no X display with the XTest extension";
    ASSERT_TRUE(user_.Focus(&Window())) << "the window did not get the keyboard focus";
  }

  QPlainTextEdit* Memo() { return Widget<QPlainTextEdit>("Memo1"); }
  static std::string FocusName() {
    return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString() : "";
  }

  // A click on "Получить информацию": the report is in the log afterwards, in place
  // of what the log held.
  void GetReport() {
    Form().Memo1->Lines.Add("до отчёта");
    Form().Window().FlushMemos();
    ASSERT_TRUE(user_.Click(Widget<QWidget>("Button1")));
    ASSERT_FALSE(LogLines().empty());
    ASSERT_EQ(LogLines().front(), "=== Информация об операционной системе ===");
  }

  // Clicks the way's first control, then presses its key.
  bool Enter(const WayIn& way) {
    if (!user_.Click(Widget<QWidget>(way.start))) return false;
    if (way.key == 0) return true;
    return way.shift ? user_.Press(way.key, {XK_Shift_L}) : user_.Press(way.key);
  }

  XUser user_;
};

const WayIn kClickIntoTheLog{"a click into the log", "Memo1"};
const WayIn kKeysIntoTheLog[] = {
    {"Shift+Tab from the search box", "EditSearch", XK_Tab, true},
    {"Tab from the last check box", "CheckBox3", XK_Tab, false},
};

TEST_F(RealInput, EscapeInTheLogKeepsTheWindowAndTheReport) {
  std::vector<WayIn> ways = {kClickIntoTheLog};
  ways.insert(ways.end(), std::begin(kKeysIntoTheLog), std::end(kKeysIntoTheLog));
  for (const WayIn& way : ways) {
    ASSERT_NO_FATAL_FAILURE(GetReport());
    const QString report = Memo()->toPlainText();
    ASSERT_TRUE(Enter(way)) << way.what;
    ASSERT_EQ(FocusName(), "Memo1") << way.what;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(user_.Press(XK_Escape)) << way.what;
    EXPECT_TRUE(Window().isVisible()) << way.what;
    EXPECT_EQ(Memo()->toPlainText(), report) << way.what;
    EXPECT_EQ(FocusName(), "Memo1") << way.what;
  }
}

TEST_F(RealInput, TabIntoTheLogLeavesTheReportUnselected) {
  for (const WayIn& way : kKeysIntoTheLog) {
    ASSERT_NO_FATAL_FAILURE(GetReport());
    const QString report = Memo()->toPlainText();
    ASSERT_TRUE(Enter(way)) << way.what;
    ASSERT_EQ(FocusName(), "Memo1") << way.what;
    EXPECT_FALSE(Memo()->textCursor().hasSelection()) << way.what;
    // A typed letter goes in beside the report instead of replacing it.
    ASSERT_TRUE(user_.Press(XK_x)) << way.what;
    const QString typed = Memo()->toPlainText();
    ASSERT_EQ(typed.size(), report.size() + 1) << way.what << ": " << typed.left(200).toStdString();
    const qsizetype at = Memo()->textCursor().position() - 1;
    EXPECT_EQ(typed.at(at), QLatin1Char('x')) << way.what;
    EXPECT_EQ(QString(typed).remove(at, 1), report) << way.what;
  }
}

TEST_F(RealInput, F10OpensTheFirstMenuOfTheMenuBar) {
  const auto openMenu = [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr && menu->isVisible() ? menu->objectName().toStdString() : std::string();
  };
  for (const char* control : {"Memo1", "EditSearch", "CheckBox2"}) {
    ASSERT_TRUE(user_.Click(Widget<QWidget>(control))) << control;
    ASSERT_EQ(FocusName(), control);
    ASSERT_TRUE(user_.Press(XK_F10)) << control;
    EXPECT_EQ(openMenu(), "MenuItem1") << control << ": F10 opens «Файл»";
    // The menu is the keyboard's now, as any menu opened from the bar.
    ASSERT_TRUE(user_.Press(XK_Right)) << control;
    EXPECT_EQ(openMenu(), "MenuItem3") << control << ": Right goes on to «Вид»";
    for (int i = 0; i < 2 && QApplication::activePopupWidget() != nullptr; ++i) ASSERT_TRUE(user_.Press(XK_Escape));
    EXPECT_EQ(openMenu(), "") << control;
    EXPECT_TRUE(Window().isVisible()) << control;
  }
}

}  // namespace
