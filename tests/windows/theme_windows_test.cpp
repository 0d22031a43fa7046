// The themes in the real Quorvane.exe window under Wine, checked on the screen's
// pixels: light at the first start, dark after "Тёмная тема", dark again at once
// after a restart.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/windows/stored_theme.h"
#include "tests/support/windows/window_driver.h"
#include "tests/support/windows/window_pixels.h"

namespace {

using windows_test::QuorvaneProcess;
using windows_test::ScreenRect;
using windows_test::WindowPixels;

std::string Hex(COLORREF color) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}

struct Scheme {
  const char* name;
  COLORREF memo, memoText, edit, window, button, buttonText, checkBox, checkBoxText;
};

const Scheme kDark{"dark",          RGB(30, 30, 30), RGB(0, 255, 0),     RGB(50, 50, 50), RGB(50, 50, 50),
                   RGB(60, 60, 60), RGB(200, 200, 200), RGB(50, 50, 50), RGB(200, 200, 200)};

Scheme Light() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return {"light", RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), face, face, RGB(0, 0, 0), face, RGB(0, 0, 0)};
}

// What the screen shows of the window's places that carry a theme's colours.
struct Drawn {
  COLORREF memoBlank, editBlank, windowBlank, buttonFace, boxBack;
  bool memoText, buttonText, boxText;
};

Drawn Look(QuorvaneProcess& app, const Scheme& scheme) {
  HWND main = app.MainWindow();
  // The pixels are read from the screen: nothing may cover the window.
  app.BringToFront();
  const WindowPixels shot(main);
  const RECT memo = ScreenRect(app.Control("Memo1"));
  const RECT edit = ScreenRect(app.Control("EditSearch"));
  const RECT button = ScreenRect(app.Control("Button2"));
  const RECT box = ScreenRect(app.Control("CheckBox2"));
  const RECT client = ScreenRect(main);
  // Blank places: the memo below the report, the empty edit's right end, the
  // empty lower part of the window, the button's face beside its caption, the
  // check box's top row; and text in its colour: the report, the button's
  // caption, the check box's caption.
  return {shot.At({memo.left + 20, memo.bottom - 20}),
          shot.At({edit.right - 10, (edit.top + edit.bottom) / 2}),
          shot.At({client.right - 20, client.bottom - 20}),
          shot.At({button.left + 8, (button.top + button.bottom) / 2}),
          shot.At({box.right - 3, box.top + 1}),
          shot.Holds(memo, scheme.memoText),
          shot.Holds(button, scheme.buttonText),
          shot.Holds(box, scheme.checkBoxText)};
}

bool Shows(const Drawn& drawn, const Scheme& scheme) {
  return drawn.memoBlank == scheme.memo && drawn.editBlank == scheme.edit && drawn.windowBlank == scheme.window &&
         drawn.buttonFace == scheme.button && drawn.boxBack == scheme.checkBox && drawn.memoText &&
         drawn.buttonText && drawn.boxText;
}

void ExpectDrawn(QuorvaneProcess& app, const Scheme& scheme) {
  // The controls paint in the program's own time, after the handler that
  // coloured them: the screen is read again until it shows the scheme, or the
  // patience runs out.
  Drawn drawn = Look(app, scheme);
  windows_test::WaitUntil([&] { return Shows(drawn = Look(app, scheme), scheme); });
  const std::string name = scheme.name;
  EXPECT_EQ(drawn.memoBlank, scheme.memo) << name << " memo " << Hex(drawn.memoBlank);
  EXPECT_EQ(drawn.editBlank, scheme.edit) << name << " edit " << Hex(drawn.editBlank);
  EXPECT_EQ(drawn.windowBlank, scheme.window) << name << " window " << Hex(drawn.windowBlank);
  EXPECT_EQ(drawn.buttonFace, scheme.button) << name << " button " << Hex(drawn.buttonFace);
  EXPECT_EQ(drawn.boxBack, scheme.checkBox) << name << " check box " << Hex(drawn.boxBack);
  EXPECT_TRUE(drawn.memoText) << name << " memo text";
  EXPECT_TRUE(drawn.buttonText) << name << " button text";
  EXPECT_TRUE(drawn.boxText) << name << " check box text";
}

using windows_test::kThemeParentKey;

TEST(ThemeWindow, DarkChoiceIsDrawnAndShowsAtOnceAfterARestart) {
  RegDeleteTreeA(HKEY_CURRENT_USER, kThemeParentKey);
  {
    QuorvaneProcess app;
    app.GetReport();
    ASSERT_TRUE(app.HandlerEnded());
    ExpectDrawn(app, Light());
    app.ChooseDarkTheme();  // "Тёмная тема"
    ASSERT_TRUE(app.HandlerEnded());
    ExpectDrawn(app, kDark);
    app.Exit();  // "Выход"
    ASSERT_TRUE(app.HandlerEnded());
    EXPECT_EQ(app.WaitForExit(), 0u);
  }
  {
    QuorvaneProcess app;
    ExpectDrawn(app, kDark);
    app.ChooseLightTheme();  // "Светлая тема"
    ASSERT_TRUE(app.HandlerEnded());
    ExpectDrawn(app, Light());
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, kThemeParentKey);
}

}  // namespace
