// The window's colours as drawn, in both themes, against WCAG 2.1 AA: text and
// its background at least 4.5:1 (the highlight behind selected text and the
// highlighted menu item), a control's edge and its focus mark at least 3:1
// against what lies beside them (the box frames, the check box square, the focus
// ring of a push button, the tick and the focus mark of a check box). The theme
// tables' own control and text colours are not this test's business.
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

#include "common/contrast.h"
#include "tests/support/qt_window_test.h"

namespace {

using testsupport::QtWindowTest;

double Contrast(const QColor& a, const QColor& b) {
  return ContrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

std::string Describe(const QColor& a, const QColor& b) {
  return a.name().toStdString() + " on " + b.name().toStdString() + ": " + std::to_string(Contrast(a, b));
}

// A mark as drawn: of the pixels in AREA that it changed, the one that stands out
// most from what was there without it (a smoothed edge fades into its
// background, so the mark's core is what the eye finds).
struct Mark {
  QColor drawn, under;
  bool found = false;
};
Mark StrongestChange(const QImage& with, const QImage& without, const QRect& area) {
  Mark mark;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor drawn = with.pixelColor(x, y), under = without.pixelColor(x, y);
      if (drawn == under) continue;
      if (!mark.found || Contrast(drawn, under) > Contrast(mark.drawn, mark.under)) mark = {drawn, under, true};
    }
  return mark;
}

struct Theme {
  const char* name;
  bool dark;
};
const Theme kThemes[] = {{"dark", true}, {"light", false}};

class ContrastWindow : public QtWindowTest {
 protected:
  // As the menu chooses it.
  void Choose(const Theme& theme) {
    if (theme.dark)
      ChooseDarkTheme();
    else
      ChooseLightTheme();
    QApplication::processEvents();
  }
  // Gives the control the focus with the Tab key, which shows its focus mark.
  void FocusByKeyboard(const char* name) {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().isActiveWindow(); }, 5000));
    QWidget* control = Widget<QWidget>(name);
    QWidget* before = control->previousInFocusChain();
    while (before != control && !(before->isVisible() && (before->focusPolicy() & Qt::TabFocus) != 0))
      before = before->previousInFocusChain();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(control->hasFocus()) << name;
    QApplication::processEvents();
  }
  // Takes the focus off the controls a test looks at.
  void FocusElsewhere() {
    Widget<QWidget>("Button2")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
  QRect SquareOf(const char* name) {
    auto* box = Widget<QCheckBox>(name);
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)
        .translated(box->mapTo(&Window(), QPoint(0, 0)));
  }
  QImage Shot() { return Window().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QRect RectOf(QWidget* widget) { return QRect(widget->mapTo(&Window(), QPoint(0, 0)), widget->size()); }
  QRect RectOf(const char* name) { return RectOf(Widget<QWidget>(name)); }

  // The frame of a box: its left edge half-way down, against the window just left of it.
  void ExpectFramedBox(const char* name, const std::string& what) {
    const QImage image = Shot();
    const QRect box = RectOf(name);
    const QColor edge = image.pixelColor(box.left(), box.center().y());
    const QColor window = image.pixelColor(box.left() - 2, box.center().y());
    EXPECT_GE(Contrast(edge, window), 3.0) << what << ": " << Describe(edge, window);
  }

  // The square of a check box: its left edge half-way down, against the box's
  // face just right of the square.
  void ExpectCheckBoxSquare(const char* name, const std::string& what) {
    const QRect square = SquareOf(name);
    const QImage image = Shot();
    const QColor edge = image.pixelColor(square.left(), square.center().y());
    const QColor face = image.pixelColor(square.right() + 2, square.center().y());
    EXPECT_GE(Contrast(edge, face), 3.0) << what << ": " << Describe(edge, face);
  }
};

TEST_F(ContrastWindow, SelectedTextAndTheHighlightedMenuItemAreReadable) {
  for (const Theme& theme : kThemes) {
    Choose(theme);
    QWidget* menu = Action("MenuItem3")->menu();
    for (QWidget* widget : {Widget<QWidget>("Memo1"), Widget<QWidget>("EditSearch"), menu}) {
      for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = widget->palette().color(group, QPalette::HighlightedText);
        const QColor back = widget->palette().color(group, QPalette::Highlight);
        EXPECT_GE(Contrast(text, back), 4.5)
            << theme.name << " " << widget->objectName().toStdString() << ": " << Describe(text, back);
      }
    }
  }
  ChooseLightTheme();
}

TEST_F(ContrastWindow, TheBoxesFramesStandOutFromTheWindow) {
  for (const Theme& theme : kThemes) {
    Choose(theme);
    for (const char* box : {"EditSearch", "Memo1"}) {
      FocusElsewhere();
      ExpectFramedBox(box, std::string(theme.name) + " " + box);
      FocusByKeyboard(box);
      ExpectFramedBox(box, std::string(theme.name) + " " + box + " with the focus");
    }
  }
  ChooseLightTheme();
}

TEST_F(ContrastWindow, TheCheckBoxSquareStandsOutFromItsFace) {
  for (const Theme& theme : kThemes) {
    Choose(theme);
    for (bool ticked : {false, true}) {
      SetChecked("CheckBox1", ticked);
      FocusElsewhere();  // a click gives it the focus
      ExpectCheckBoxSquare("CheckBox1", std::string(theme.name) + (ticked ? " ticked" : " clear"));
    }
    FocusByKeyboard("CheckBox1");
    ExpectCheckBoxSquare("CheckBox1", std::string(theme.name) + " with the focus");
    SetChecked("CheckBox1", false);
  }
  ChooseLightTheme();
}

// The tick, against the square it sits in, and the mark the keyboard's focus puts
// on a check box, against the box without it.
TEST_F(ContrastWindow, TheCheckBoxMarksStandOutFromWhatTheySitOn) {
  for (const Theme& theme : kThemes) {
    Choose(theme);
    SetChecked("CheckBox1", false);
    FocusElsewhere();
    const QImage clear = Shot();
    SetChecked("CheckBox1", true);
    FocusElsewhere();
    const QImage ticked = Shot();
    const Mark tick = StrongestChange(ticked, clear, SquareOf("CheckBox1").adjusted(1, 1, -1, -1));
    ASSERT_TRUE(tick.found) << theme.name << ": no tick drawn";
    EXPECT_GE(Contrast(tick.drawn, tick.under), 3.0) << theme.name << " tick: " << Describe(tick.drawn, tick.under);

    FocusByKeyboard("CheckBox1");
    const QImage focused = Shot();
    const Mark focus = StrongestChange(focused, ticked, RectOf("CheckBox1"));
    ASSERT_TRUE(focus.found) << theme.name << ": no focus mark drawn";
    EXPECT_GE(Contrast(focus.drawn, focus.under), 3.0) << theme.name << " focus: " << Describe(focus.drawn, focus.under);
    SetChecked("CheckBox1", false);
  }
  ChooseLightTheme();
}

TEST_F(ContrastWindow, TheFocusRingOfAButtonStandsOutFromItsFaceAndTheWindow) {
  for (const Theme& theme : kThemes) {
    Choose(theme);
    FocusByKeyboard("Button1");
    const QImage image = Shot();
    const QRect button = RectOf("Button1");
    const int y = button.center().y();
    const QColor ring = image.pixelColor(button.left(), y);
    const QColor face = image.pixelColor(button.left() + 4, y);
    const QColor window = image.pixelColor(button.left() - 2, y);
    EXPECT_GE(Contrast(ring, face), 3.0) << theme.name << " against the face: " << Describe(ring, face);
    EXPECT_GE(Contrast(ring, window), 3.0) << theme.name << " against the window: " << Describe(ring, window);
  }
  ChooseLightTheme();
}

}  // namespace
