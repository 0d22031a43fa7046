// The themes in the real Quorvane.exe window under Wine, checked on the screen's
// pixels: light at the first start, dark after "Тёмная тема", dark again at once
// after a restart.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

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

void ExpectDrawn(QuorvaneProcess& app, const Scheme& scheme) {
  HWND main = app.MainWindow();
  // The pixels are read from the screen: nothing may cover the window.
  app.BringToFront();
  const WindowPixels shot(main);
  const RECT memo = ScreenRect(app.Control("Memo1"));
  const RECT edit = ScreenRect(app.Control("EditSearch"));
  const RECT button = ScreenRect(app.Control("Button2"));
  const RECT box = ScreenRect(app.Control("CheckBox2"));
  const RECT client = ScreenRect(main);
  const std::string name = scheme.name;

  // Blank places: the memo below the report, the empty edit's right end, the
  // empty lower part of the window, the button's face beside its caption, the
  // check box's top row.
  const COLORREF memoBlank = shot.At({memo.left + 20, memo.bottom - 20});
  EXPECT_EQ(memoBlank, scheme.memo) << name << " memo " << Hex(memoBlank);
  const COLORREF editBlank = shot.At({edit.right - 10, (edit.top + edit.bottom) / 2});
  EXPECT_EQ(editBlank, scheme.edit) << name << " edit " << Hex(editBlank);
  const COLORREF windowBlank = shot.At({client.right - 20, client.bottom - 20});
  EXPECT_EQ(windowBlank, scheme.window) << name << " window " << Hex(windowBlank);
  const COLORREF face = shot.At({button.left + 8, (button.top + button.bottom) / 2});
  EXPECT_EQ(face, scheme.button) << name << " button " << Hex(face);
  const COLORREF boxBack = shot.At({box.right - 3, box.top + 1});
  EXPECT_EQ(boxBack, scheme.checkBox) << name << " check box " << Hex(boxBack);
  // Text in its colour: the report, the button's caption, the check box's caption.
  EXPECT_TRUE(shot.Holds(memo, scheme.memoText)) << name << " memo text";
  EXPECT_TRUE(shot.Holds(button, scheme.buttonText)) << name << " button text";
  EXPECT_TRUE(shot.Holds(box, scheme.checkBoxText)) << name << " check box text";
}

constexpr const char* kParent = "Software\\Tamsquill";

TEST(ThemeWindow, DarkChoiceIsDrawnAndShowsAtOnceAfterARestart) {
  RegDeleteTreeA(HKEY_CURRENT_USER, kParent);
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
  RegDeleteTreeA(HKEY_CURRENT_USER, kParent);
}

}  // namespace
