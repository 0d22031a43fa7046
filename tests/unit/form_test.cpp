// The main window on the in-memory back end: start-up, layout, the names a screen
// reader is given, the log widget writes, the exit command and the default error
// report.
#include <gtest/gtest.h>

#include "common/exception.h"
#include "tests/support/headless_window_test.h"

namespace {

using gui::headless::HeadlessForm;
using gui::headless::HeadlessMemoWidget;

// The fixture opens no window in SetUp, so each test must call Create first and can choose the
// screen density before the window is built.
class FormTest : public testsupport::HeadlessWindowTest {
 protected:
  void SetUp() override {}
  // Stores the density in widgets_ before OpenWindow reads it. The default of 120 is the design
  // density: at 120 the scaling test expects the unscaled sizes (1171 by 580).
  void Create(int ppi = 120) {
    widgets_.ppi = ppi;
    OpenWindow();
  }
  // The dynamic_cast on a reference throws std::bad_cast if the window is not the headless one, so
  // a wrong back end fails the test instead of giving bad reads.
  HeadlessForm& Window() { return dynamic_cast<HeadlessForm&>(form_->Window()); }
  // The headless widget behind Memo1. Its text and writes fields show what actually reached the
  // widget, which can differ from Memo1's own Lines.
  HeadlessMemoWidget& LogBox() { return dynamic_cast<HeadlessMemoWidget&>(Form().Memo1->Widget()); }
};

// The log's start-up text, one line ending in CRLF, must already be in the widget as well as in
// Lines, and start-up must raise no message and no error report.
TEST_F(FormTest, StartsWithTheReadyLineOnly) {
  Create();
  EXPECT_EQ(Window().Caption(), "Quorvane 2.0");
  EXPECT_EQ(Form().Memo1->Text(), "Программа готова к работе.\r\n");
  EXPECT_EQ(LogBox().text, "Программа готова к работе.\r\n");
  EXPECT_EQ(Form().Memo1->Lines.Count(), 1u);
  EXPECT_FALSE(Form().CheckBox1->Checked());
  EXPECT_FALSE(Form().CheckBox2->Checked());
  EXPECT_FALSE(Form().CheckBox3->Checked());
  EXPECT_EQ(Form().EditSearch->Text(), "");
  EXPECT_TRUE(widgets_.messages.empty());
  EXPECT_TRUE(widgets_.errorReports.empty());
}

// Each row is scaled from the design values by ScaleLength, not from an earlier result. For
// example, at 144 the width is 1171*144/120 = 1405.2, which gives 1405, and the font height is
// -15*144/120 = -18.
TEST_F(FormTest, ScalesTheLayoutOnceToTheScreenDensity) {
  struct Case {
    int ppi;
    int width, height, fontHeight;
    gui::Bounds memo, clear;
  };
  const Case cases[] = {
      {96, 937, 464, -12, {13, 13, 896, 224}, {595, 275, 314, 25}},
      {120, 1171, 580, -15, {16, 16, 1120, 280}, {744, 344, 392, 31}},
      {144, 1405, 696, -18, {19, 19, 1344, 336}, {893, 413, 470, 37}},
  };
  for (const Case& c : cases) {
    // Create is called again for every row, so each density gets a fresh window.
    Create(c.ppi);
    EXPECT_EQ(Window().Size().clientWidth, c.width) << c.ppi;
    EXPECT_EQ(Window().Size().clientHeight, c.height) << c.ppi;
    EXPECT_EQ(Window().Size().fontHeight, c.fontHeight) << c.ppi;
    EXPECT_EQ(Window().BoundsOf("Memo1"), c.memo) << c.ppi;
    EXPECT_EQ(Window().BoundsOf("ButtonClear"), c.clear) << c.ppi;
  }
}

// The length is scaled by ppi/120 and exact halves go to the even neighbour. For example, 5*60/120
// = 2.5 gives 2, 7*60/120 = 3.5 gives 4, 3*180/120 = 4.5 gives 4, and -15*60/120 = -7.5 gives -8
// while -13*60/120 = -6.5 gives -6.
TEST(Scaling, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    int length, ppi, expected;
  };
  const Case cases[] = {
      {1171, 96, 937}, {580, 96, 464}, {1171, 144, 1405}, {5, 60, 2},  {7, 60, 4},
      {1, 180, 2},     {3, 180, 4},    {-15, 60, -8},     {-13, 60, -6}, {31, 120, 31},
  };
  for (const Case& c : cases) EXPECT_EQ(gui::ScaleLength(c.length, c.ppi, 120), c.expected) << c.length << " @" << c.ppi;
}

TEST_F(FormTest, MenuAndButtonsCarryTheirCaptions) {
  Create();
  const std::pair<const char*, const char*> captions[] = {
      {"ButtonSearch", "Найти"},
      {"Button1", "Получить информацию"},
      {"Button2", "Сохранить лог в файл"},
      {"ButtonClear", "Очистить"},
      {"CheckBox1", "Локализация"},
      {"CheckBox2", "Список процессов в системе"},
      {"CheckBox3", "Список активных служб"},
      {"MenuItem1", "Файл"},
      {"MenuItem2", "Выход"},
      {"MenuItem3", "Вид"},
      {"MenuItem4", "Светлая тема"},
      {"MenuItem5", "Тёмная тема"},
  };
  // The control name is streamed on failure so the message shows which caption differs.
  for (const auto& [name, caption] : captions) EXPECT_EQ(Window().CaptionOf(name), caption) << name;
}

// A screen reader says a button's or check box's caption; the two boxes show
// their contents instead, so the layout names them, with words the window uses.
TEST_F(FormTest, EveryControlHasANameForAScreenReader) {
  Create();
  EXPECT_EQ(Window().AccessibleNameOf("Memo1"), "Лог");
  EXPECT_EQ(Window().AccessibleNameOf("EditSearch"), "Текст для поиска");
  // Walks every control in the layout, not only the two boxes named above, so a control added to
  // the layout without a name fails here.
  for (const gui::ControlLayout& control : Form1Layout().controls) {
    const std::string name(control.name);
    const bool captioned = control.kind == gui::ControlKind::Button || control.kind == gui::ControlKind::CheckBox;
    if (captioned) {
      EXPECT_FALSE(Window().CaptionOf(name).empty()) << name;
      // A second name would make the reader say something other than what is shown.
      EXPECT_EQ(Window().AccessibleNameOf(name), "") << name;
    } else {
      EXPECT_FALSE(Window().AccessibleNameOf(name).empty()) << name << " would be read as a bare text box";
    }
  }
}

TEST_F(FormTest, ExitClosesTheWindow) {
  Create();
  Exit();
  EXPECT_TRUE(Window().Closed());
}

// The handler's 1000 Add calls must reach the widget as a single write. The typed text must be
// read back into Lines before the handler runs: 1 ready line + "abc" + 1000 "x" = 1002.
TEST_F(FormTest, AHandlerWritesTheWidgetOnceAndKeepsTypedText) {
  Create();
  LogBox().UserTypes("Программа готова к работе.\r\nabc");
  // Read after UserTypes, so the typing itself is not counted as a write.
  const int writesBefore = LogBox().writes;
  // Replaces Button2's handler, so SaveLog runs this lambda in place of the real save.
  Form().Window().BindClick(*Form().Button2, [this] {
    for (int i = 0; i < 1000; ++i) Form().Memo1->Lines.Add("x");
  });
  SaveLog();
  EXPECT_EQ(LogBox().writes, writesBefore + 1);
  EXPECT_EQ(Form().Memo1->Lines.Count(), 1002u);
  EXPECT_EQ(Form().Memo1->Lines[1], "abc");
  EXPECT_EQ(Form().Memo1->Lines[2], "x");
  EXPECT_EQ(LogBox().text, Form().Memo1->Text());
}

// The handler throws out of the click. The default report adds a full stop only when the message
// lacks one, and an empty message becomes ".".
TEST_F(FormTest, AnEscapedErrorGoesToTheDefaultReportWithAFullStop) {
  Create();
  const std::pair<const char*, const char*> cases[] = {
      {"Диск недоступен", "Диск недоступен."},
      {"Уже с точкой.", "Уже с точкой."},
      {"", "."},
  };
  for (const auto& [message, shown] : cases) {
    // The message is copied into a std::string owned by the lambda, so it stays valid whenever the
    // handler runs.
    Form().Window().BindClick(*Form().Button2, [this, message = std::string(message)] {
      Form().Memo1->Lines.Add("до ошибки");
      throw Exception(message);
    });
    SaveLog();
    // ASSERT stops the test before back() could be called on an empty vector.
    ASSERT_FALSE(widgets_.errorReports.empty());
    EXPECT_EQ(widgets_.errorReports.back(), shown);
  }
  // The lines written before the error stay, and reached the widget.
  EXPECT_EQ(LogBox().text, Form().Memo1->Text());
  // After all three runs, the last line is the one added just before the throw, so the lines added
  // by the failing handler are kept.
  EXPECT_EQ(Form().Memo1->Lines[Form().Memo1->Lines.Count() - 1], "до ошибки");
}

}  // namespace
