// The two themes in the real Qt window: the colours as drawn on screen, and the
// choice remembered across a restart.
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "tests/support/qt_window_test.h"

namespace {

using testsupport::QtWindowTest;

struct Scheme {
  const char* menuItem;  // the item that chooses it
  QColor memo, memoText, edit, window, button, buttonText, checkBox, checkBoxText;
  std::uint8_t stored;
};

QColor ButtonFace() { return QApplication::style()->standardPalette().color(QPalette::Button); }

class ThemeWindow : public QtWindowTest {
 protected:
  // The window as drawn, and a widget's rectangle in it.
  QImage Shot() { return Window().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QRect RectOf(const char* name) {
    QWidget* widget = Widget<QWidget>(name);
    return QRect(widget->mapTo(&Window(), QPoint(0, 0)), widget->size());
  }

  // True when some pixel in the rectangle has exactly this colour (a glyph stem).
  static bool Holds(const QImage& image, const QRect& rect, QColor color) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        if (image.pixelColor(x, y) == color) return true;
    return false;
  }

  void ExpectDrawn(const Scheme& scheme) {
    const QImage image = Shot();
    const QRect memo = RectOf("Memo1");
    const QRect edit = RectOf("EditSearch");
    const QRect button = RectOf("Button1");
    const QRect box = RectOf("CheckBox2");
    const QRect client(Window().centralWidget()->mapTo(&Window(), QPoint(0, 0)), Window().centralWidget()->size());
    const std::string theme = scheme.menuItem;
    // Blank places: the memo below its text, the empty edit's right end, the
    // empty lower part of the window.
    EXPECT_EQ(image.pixelColor(memo.left() + 20, memo.bottom() - 20), scheme.memo) << theme;
    EXPECT_EQ(image.pixelColor(edit.right() - 10, edit.center().y()), scheme.edit) << theme;
    EXPECT_EQ(image.pixelColor(client.right() - 20, client.bottom() - 20), scheme.window) << theme;
    // Above the check box's caption.
    EXPECT_EQ(image.pixelColor(box.center().x(), box.top() + 1), scheme.checkBox) << theme;
    EXPECT_EQ(image.pixelColor(button.left() + 12, button.center().y()), scheme.button) << theme;
    // Text in its colour: the ready line, the button caption, the check box caption.
    EXPECT_TRUE(Holds(image, memo.adjusted(2, 2, -20, -memo.height() / 2), scheme.memoText)) << theme;
    EXPECT_TRUE(Holds(image, button, scheme.buttonText)) << theme;
    EXPECT_TRUE(Holds(image, box, scheme.checkBoxText)) << theme;
  }
};

TEST_F(ThemeWindow, EachThemeIsDrawnInItsColoursAndRemembered) {
  const Scheme dark{"MenuItem5",        QColor(30, 30, 30),    QColor(0, 255, 0), QColor(50, 50, 50),
                    QColor(50, 50, 50), QColor(60, 60, 60),    QColor(200, 200, 200), QColor(50, 50, 50), QColor(200, 200, 200), 1};
  const Scheme light{"MenuItem4",  QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 255, 255),
                     ButtonFace(), ButtonFace(),          QColor(0, 0, 0), ButtonFace(), QColor(0, 0, 0),           0};
  const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tamsquill/Theme";
  for (const Scheme* scheme : {&dark, &light, &dark}) {
    Action(scheme->menuItem)->trigger();
    QApplication::processEvents();
    ExpectDrawn(*scheme);

    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(stored.readAll(), QByteArray::number(scheme->stored) + "\n");

    // The next start shows the stored scheme at once.
    {
      auto next = CreateMainForm(Backend(), platform_.Get());
      auto* memo = gui::qt::QtWidgetSet::WindowOf(next->Window())->findChild<QPlainTextEdit*>("Memo1");
      EXPECT_EQ(memo->palette().color(QPalette::Base), scheme->memo) << scheme->menuItem;
    }
  }
  ChooseLightTheme();  // leave the light scheme for the tests that follow
}

// The menu keeps its own colours in both schemes.
TEST_F(ThemeWindow, TheMenuBarIsNotColoured) {
  QWidget* bar = Window().menuWidget();
  const QColor before = bar->palette().color(QPalette::Window);
  ChooseDarkTheme();
  EXPECT_EQ(bar->palette().color(QPalette::Window), before);
  ChooseLightTheme();
  EXPECT_EQ(bar->palette().color(QPalette::Window), before);
}

}  // namespace
