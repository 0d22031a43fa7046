// The real Quorvane.exe window, driven by window messages from this program: under
// Wine at 96 pixels per inch and, through the registry, at the other usual
// densities; on Windows at the density the machine runs at.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"

namespace {

using windows_test::Answer;
using windows_test::QuorvaneProcess;
using windows_test::WaitUntil;

const std::vector<std::string> kReadyLog{"Программа готова к работе."};

// The density the system runs at, which Quorvane.exe scales its window to.
int SystemPpi() {
  HDC screen = GetDC(nullptr);
  const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi;
}

// Ends a test whose sizes are those at 96 pixels per inch, as skipped, on a system
// that runs at another density.
#define SKIP_UNLESS_AT_96_PPI()                                                                  \
  if (const int ppi = SystemPpi(); ppi != 96)                                                    \
  GTEST_SKIP() << "the system runs at " << ppi << " ppi; SystemDensity checks the window there"

RECT ClientRectOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

TEST(Window, StartsWithTheReadyLineOnly) {
  QuorvaneProcess app;
  EXPECT_EQ(app.LogText(), "Программа готова к работе.\r\n");
  for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"}) EXPECT_FALSE(app.Checked(box)) << box;
  EXPECT_EQ(app.Text("EditSearch"), "");
  wchar_t caption[64] = {};
  GetWindowTextW(app.MainWindow(), caption, 64);
  EXPECT_STREQ(caption, L"Quorvane 2.0");
}

TEST(Window, InnerAreaPositionAndFixedBorderAt96PixelsPerInch) {
  SKIP_UNLESS_AT_96_PPI();
  QuorvaneProcess app;
  RECT client{};
  GetClientRect(app.MainWindow(), &client);
  EXPECT_EQ(client.right - client.left, 937);
  EXPECT_EQ(client.bottom - client.top, 464);
  RECT outer{};
  GetWindowRect(app.MainWindow(), &outer);
  EXPECT_EQ(outer.left, 352);
  EXPECT_EQ(outer.top, 32);
  const LONG style = GetWindowLongW(app.MainWindow(), GWL_STYLE);
  EXPECT_EQ(style & WS_THICKFRAME, 0) << "the border must not be sizeable";
  EXPECT_NE(style & WS_CAPTION, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  // Its own task-bar button.
  EXPECT_NE(GetWindowLongW(app.MainWindow(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(GetWindow(app.MainWindow(), GW_OWNER), nullptr);

  // Maximising keeps the fixed size.
  ShowWindow(app.MainWindow(), SW_MAXIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(app.MainWindow()) != 0; }));
  GetClientRect(app.MainWindow(), &client);
  EXPECT_EQ(client.right - client.left, 937);
  EXPECT_EQ(client.bottom - client.top, 464);
}

struct DensityCase {
  DWORD ppi;
  LONG width;  // the inner area
  LONG height;
  RECT memo;   // Memo1 inside it
};

// The system density Wine gives every program it starts from now on. Windows
// reads it only when the user signs in: there the case of the density the
// machine runs at is checked, without changing anything.
class SystemDensity : public testing::TestWithParam<DensityCase> {
 protected:
  static constexpr wchar_t kKey[] = L"Control Panel\\Desktop";
  void SetUp() override {
    if (!windows_test::UnderWine()) {
      if (const int ppi = SystemPpi(); ppi != static_cast<int>(GetParam().ppi))
        GTEST_SKIP() << "Windows changes its density only at sign-in; this one runs at " << ppi << " ppi";
      return;
    }
    changed_ = true;
    DWORD size = sizeof saved_;
    hadValue_ = RegGetValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &saved_, &size) ==
                ERROR_SUCCESS;
    const DWORD ppi = GetParam().ppi;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", REG_DWORD, &ppi, sizeof ppi), ERROR_SUCCESS);
  }
  void TearDown() override {
    if (!changed_) return;
    if (hadValue_)
      RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", REG_DWORD, &saved_, sizeof saved_);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels");
  }

 private:
  DWORD saved_ = 0;
  bool hadValue_ = false;
  bool changed_ = false;  // the registry value was set and is to be put back
};

TEST_P(SystemDensity, WindowIsScaledOnceAtCreation) {
  const DensityCase& c = GetParam();
  QuorvaneProcess app;
  RECT client{};
  GetClientRect(app.MainWindow(), &client);
  EXPECT_EQ(client.right, c.width);
  EXPECT_EQ(client.bottom, c.height);
  RECT outer{};
  GetWindowRect(app.MainWindow(), &outer);
  EXPECT_EQ(outer.left, 352) << "the screen position is never scaled";
  EXPECT_EQ(outer.top, 32);
  const RECT inner = ClientRectOnScreen(app.MainWindow());
  RECT memo{};
  GetWindowRect(app.Control("Memo1"), &memo);
  OffsetRect(&memo, -inner.left, -inner.top);
  EXPECT_EQ(memo.left, c.memo.left);
  EXPECT_EQ(memo.top, c.memo.top);
  EXPECT_EQ(memo.right, c.memo.right);
  EXPECT_EQ(memo.bottom, c.memo.bottom);
}

// 1171 x 580 design pixels at 120 ppi; 0.8 and 1.2 times that, to the nearest pixel.
INSTANTIATE_TEST_SUITE_P(Densities, SystemDensity,
                         testing::Values(DensityCase{96, 937, 464, {13, 13, 13 + 896, 13 + 224}},
                                         DensityCase{120, 1171, 580, {16, 16, 16 + 1120, 16 + 280}},
                                         DensityCase{144, 1405, 696, {19, 19, 19 + 1344, 19 + 336}}),
                         [](const testing::TestParamInfo<DensityCase>& info) {
                           return std::to_string(info.param.ppi) + "ppi";
                         });

struct PlacedControl {
  const char* name;
  RECT bounds;  // left, top, right, bottom inside the inner area, at 96 ppi
};

TEST(Window, ControlsStandWhereTheLayoutPutsThemScaledTo96) {
  // Design pixels at 120 ppi times 0.8, to the nearest pixel.
  const PlacedControl expected[] = {
      {"Memo1", {13, 13, 13 + 896, 13 + 224}},
      {"EditSearch", {13, 243, 13 + 560, 243 + 25}},
      {"ButtonSearch", {579, 243, 579 + 330, 243 + 25}},
      {"Button1", {13, 275, 13 + 280, 275 + 25}},
      {"Button2", {299, 275, 299 + 290, 275 + 25}},
      {"ButtonClear", {595, 275, 595 + 314, 275 + 25}},
      {"CheckBox2", {13, 307, 13 + 178, 307 + 19}},
      {"CheckBox3", {13, 326, 13 + 201, 326 + 19}},
      {"CheckBox1", {13, 346, 13 + 90, 346 + 19}},
  };
  SKIP_UNLESS_AT_96_PPI();
  QuorvaneProcess app;
  const RECT client = ClientRectOnScreen(app.MainWindow());
  for (const PlacedControl& control : expected) {
    SCOPED_TRACE(control.name);
    RECT bounds{};
    GetWindowRect(app.Control(control.name), &bounds);
    OffsetRect(&bounds, -client.left, -client.top);
    EXPECT_EQ(bounds.left, control.bounds.left);
    EXPECT_EQ(bounds.top, control.bounds.top);
    EXPECT_EQ(bounds.bottom, control.bounds.bottom);
    // Check boxes may grow to fit their caption; everything else keeps its width.
    if (std::string(control.name).starts_with("CheckBox"))
      EXPECT_GE(bounds.right, control.bounds.right);
    else
      EXPECT_EQ(bounds.right, control.bounds.right);
  }
}

TEST(Window, LogBoxIsAMultilineEditWithVerticalBarNoWrapNoLimit) {
  QuorvaneProcess app;
  HWND memo = app.Control("Memo1");
  const LONG style = GetWindowLongW(memo, GWL_STYLE);
  EXPECT_NE(style & ES_MULTILINE, 0);
  EXPECT_NE(style & WS_VSCROLL, 0);
  EXPECT_EQ(style & WS_HSCROLL, 0);
  EXPECT_NE(style & ES_AUTOHSCROLL, 0) << "without it the edit control wraps long lines";
  EXPECT_NE(style & ES_WANTRETURN, 0);
  EXPECT_GT(static_cast<unsigned long>(SendMessageW(memo, EM_GETLIMITTEXT, 0, 0)), 30000ul);
}

TEST(Window, TabOrderRunsAsTheLayoutSays) {
  QuorvaneProcess app;
  const std::vector<std::string> order{"Memo1",   "EditSearch",  "ButtonSearch", "Button1",  "Button2",
                                       "ButtonClear", "CheckBox2", "CheckBox1",    "CheckBox3", "Memo1"};
  std::vector<std::string> visited{app.NameOf(GetNextDlgTabItem(app.MainWindow(), nullptr, FALSE))};
  while (visited.size() < order.size())
    visited.push_back(app.NameOf(GetNextDlgTabItem(app.MainWindow(), app.Control(visited.back()), FALSE)));
  EXPECT_EQ(visited, order);
  EXPECT_EQ(app.NameOf(GetNextDlgTabItem(app.MainWindow(), app.Control("Memo1"), TRUE)), "CheckBox3");
}

TEST(Window, TabKeyMovesTheFocusAndEnterPressesTheFocusedButton) {
  QuorvaneProcess app;
  // The focus starts in the log box; four Tabs reach "Получить информацию".
  ASSERT_TRUE(WaitUntil([&] { return app.NameOf(app.Focus()) == "Memo1"; }));
  const std::vector<std::string> steps{"EditSearch", "ButtonSearch", "Button1"};
  for (const std::string& next : steps) {
    app.PressKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return app.NameOf(app.Focus()) == next; })) << next;
  }
  EXPECT_EQ(app.LogLines(), kReadyLog) << "Tab must not land in the log as text";
  app.PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return app.LogLines().size() == 4; }));
  EXPECT_EQ(app.LogLines()[0], "=== Информация об операционной системе ===");
}

TEST(Window, ReportWithoutSectionsHasFourLinesAndNoBox) {
  QuorvaneProcess app;
  app.GetReport();
  EXPECT_TRUE(app.HandlerEnded());
  EXPECT_FALSE(app.CurrentBox().has_value());
  const std::vector<std::string> lines = app.LogLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "=== Информация об операционной системе ===");
  EXPECT_TRUE(lines[1].starts_with("Система: Windows ")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("Build: ")) << lines[2];
  EXPECT_EQ(lines[3], "Архитектура приложения: 64-бит");
  // A second click replaces the report.
  app.GetReport();
  EXPECT_TRUE(app.HandlerEnded());
  EXPECT_EQ(app.LogLines(), lines);
}

struct KnownLocale {
  const wchar_t* name;
  const char* language;
  const char* country;
};

struct LocaleNamesText {
  std::string language;
  std::string country;
};

// The names the program is to show for the user's locale. Under Wine the user
// locale is the one the tests were started with: scripts/windows-tests.sh runs
// the locale tests under ru_RU.UTF-8 and nb_NO.UTF-8, whose "å" is not ASCII in
// the ANSI code page 1252, and their names are known here. Any other locale (a
// Windows machine's) is named by the system's Unicode call.
LocaleNamesText UserLocaleNames() {
  static const KnownLocale known[] = {
      {L"ru-RU", "Russian", "Russia"},
      {L"nb-NO", "Norwegian Bokmål", "Norway"},
  };
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  for (const KnownLocale& locale : known)
    if (std::wstring_view(name) == locale.name) return {locale.language, locale.country};
  wchar_t language[256] = {};
  wchar_t country[256] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, 256);
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, country, 256);
  return {win::Utf8FromWide(language), win::Utf8FromWide(country)};
}

TEST(Window, LocalizationSectionNamesTheUsersLanguageAndCountryInUtf8) {
  const LocaleNamesText locale = UserLocaleNames();
  ASSERT_FALSE(locale.language.empty() || locale.country.empty());
  QuorvaneProcess app;
  app.SetChecked("CheckBox1", true);
  ASSERT_TRUE(app.Checked("CheckBox1"));
  app.GetReport();
  EXPECT_TRUE(app.HandlerEnded());
  EXPECT_FALSE(app.CurrentBox().has_value());
  const std::vector<std::string> lines = app.LogLines();
  ASSERT_EQ(lines.size(), 8u) << app.LogText();
  EXPECT_EQ(lines[0], "=== Информация об операционной системе ===");
  EXPECT_EQ(lines[3], "Архитектура приложения: 64-бит");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "=== Локализация ===");
  EXPECT_EQ(lines[6], "Язык: " + locale.language);
  EXPECT_EQ(lines[7], "Страна: " + locale.country);
}

TEST(Window, ExitEndsTheProcessWithCodeZero) {
  QuorvaneProcess app;
  app.Exit();
  EXPECT_TRUE(app.HandlerEnded());
  EXPECT_EQ(app.WaitForExit(), 0u);
}

TEST(Window, CloseBoxEndsTheProcessWithCodeZero) {
  QuorvaneProcess app;
  PostMessageW(app.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(app.WaitForExit(), 0u);
}

TEST(Window, SimpleMessageBoxIsTitledWithTheExecutablesName) {
  QuorvaneProcess app;
  const auto box = app.AnswerNextBox(Answer::Ok);
  app.Search();
  ASSERT_TRUE(box->shown);
  EXPECT_EQ(box->title, "Quorvane");
  EXPECT_EQ(box->text, "Введите текст для поиска");
  // One OK button, captioned in the user's language by the system.
  EXPECT_EQ(box->buttons.size(), 1u);
  EXPECT_TRUE(box->hasOkButton);
  EXPECT_FALSE(app.CurrentBox().has_value());
  EXPECT_EQ(app.LogLines(), kReadyLog);
}

struct ConfirmCase {
  const char* name;
  Answer answer;
  bool clears;
};

class Confirmation : public testing::TestWithParam<ConfirmCase> {};

TEST_P(Confirmation, OnlyYesCounts) {
  const ConfirmCase& c = GetParam();
  QuorvaneProcess app;
  const auto box = app.AnswerNextBox(c.answer);
  app.ClearLog();
  ASSERT_TRUE(box->shown);
  EXPECT_EQ(box->title, "Confirmation");
  EXPECT_NE(box->text.find("Очистить содержимое Memo?"), std::string::npos) << box->text;
  EXPECT_EQ(box->buttons, (std::vector<std::string>{"&Yes", "&No"}));
  EXPECT_TRUE(box->hasIcon);
  EXPECT_FALSE(app.CurrentBox().has_value());
  EXPECT_EQ(app.LogLines(), c.clears ? std::vector<std::string>{} : kReadyLog);
}

INSTANTIATE_TEST_SUITE_P(Answers, Confirmation,
                         testing::Values(ConfirmCase{"Yes", Answer::Yes, true},
                                         ConfirmCase{"EnterOnTheDefault", Answer::Enter, true},
                                         ConfirmCase{"No", Answer::No, false},
                                         ConfirmCase{"Escape", Answer::Escape, false},
                                         ConfirmCase{"CloseBox", Answer::CloseBox, false}),
                         [](const testing::TestParamInfo<ConfirmCase>& info) { return info.param.name; });

TEST(Window, TypedTextIsPartOfTheLogAndAppendsStartANewLine) {
  QuorvaneProcess app;
  app.TypeIntoLog("abc");
  app.SetText("EditSearch", "abc");
  const auto box = app.AnswerNextBox(Answer::Enter);
  app.Search();
  ASSERT_TRUE(box->shown);
  EXPECT_EQ(box->text, "Найдено совпадений: 1");
  EXPECT_EQ(app.LogLines(), (std::vector<std::string>{"Программа готова к работе.", "abc"}));
}

}  // namespace
