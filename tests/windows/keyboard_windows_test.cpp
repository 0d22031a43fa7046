// The real Quorvane.exe window under real keyboard input: keys sent through the
// system's input queue (SendInput) reach the focused control through the
// program's message loop and the dialog manager, as a user's keys do.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "tests/support/windows/window_driver.h"

namespace {

using windows_test::QuorvaneProcess;
using windows_test::WaitUntil;

bool Running(const QuorvaneProcess& app) { return WaitForSingleObject(app.Process(), 0) == WAIT_TIMEOUT; }

// Whether `text` is `original` with exactly the one character `typed` put in
// somewhere (where the caret was): nothing of the original replaced or lost.
bool IsOriginalPlusOne(const std::string& text, const std::string& original, char typed) {
  if (text.size() != original.size() + 1) return false;
  std::size_t at = 0;
  while (at < original.size() && text[at] == original[at]) ++at;
  return text[at] == typed && text.compare(at + 1, std::string::npos, original, at) == 0;
}

// Moves the focus with real Tab presses until the named control has it.
void TabTo(QuorvaneProcess& app, const std::string& name) {
  for (int presses = 0; presses < 12 && app.NameOf(app.Focus()) != name; ++presses) {
    const HWND before = app.Focus();
    app.PressKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return app.Focus() != before; })) << "Tab moved no focus";
  }
  ASSERT_EQ(app.NameOf(app.Focus()), name);
}

// The report typed into right after a key: once the typed letter shows, the key
// before it has been handled too (the input queue keeps the order).
void TypeAfter(QuorvaneProcess& app, const std::string& before, char letter) {
  app.TypeKeys(std::wstring(1, static_cast<wchar_t>(letter)));
  ASSERT_TRUE(WaitUntil([&] { return !Running(app) || app.LogText() != before; }));
}

TEST(Keyboard, EscapeInTheLogBoxLeavesTheWindowOpenAndTheReportWhole) {
  struct Case {
    const char* what;
    bool report;      // click "Получить информацию" first
    bool viaSearch;   // reach the log box by Shift+Tab from the search box
  };
  const Case cases[] = {
      {"right after start-up, where the focus starts in the log box", false, false},
      {"after a report, back from the search box with Shift+Tab", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuorvaneProcess app;
    if (c.report) {
      app.GetReport();
      ASSERT_TRUE(app.HandlerEnded());
    }
    if (c.viaSearch) {
      TabTo(app, "EditSearch");
      app.PressKeys({VK_SHIFT, VK_TAB});
    }
    ASSERT_TRUE(WaitUntil([&] { return app.NameOf(app.Focus()) == "Memo1"; }));
    const std::string report = app.LogText();
    app.PressKey(VK_ESCAPE);
    // Ctrl+[ gives the Escape character without the Escape key.
    app.PressKeys({VK_CONTROL, VK_OEM_4});
    TypeAfter(app, report, 'z');
    ASSERT_TRUE(Running(app)) << "the window closed";
    EXPECT_TRUE(IsOriginalPlusOne(app.LogText(), report, 'z')) << app.LogText();
    EXPECT_FALSE(app.CurrentBox().has_value());
  }
}

TEST(Keyboard, TabbingIntoTheLogBoxLeavesTheReportUnselected) {
  struct Case {
    const char* from;
    bool backwards;
  };
  const Case cases[] = {{"EditSearch", true}, {"CheckBox3", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    QuorvaneProcess app;
    app.GetReport();
    ASSERT_TRUE(app.HandlerEnded());
    const std::string report = app.LogText();
    TabTo(app, c.from);
    if (c.backwards)
      app.PressKeys({VK_SHIFT, VK_TAB});
    else
      app.PressKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return app.NameOf(app.Focus()) == "Memo1"; }));
    DWORD start = 0, end = 0;
    SendMessageW(app.Control("Memo1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end) << "text is selected";
    TypeAfter(app, report, 'q');
    EXPECT_TRUE(IsOriginalPlusOne(app.LogText(), report, 'q')) << app.LogText();
  }
}

TEST(Keyboard, TabbingIntoTheSearchBoxSelectsItsText) {
  QuorvaneProcess app;
  app.SetText("EditSearch", "Windows");
  TabTo(app, "EditSearch");
  // Typing replaces what was there, as in a dialog.
  app.TypeKeys(L"svc");
  ASSERT_TRUE(WaitUntil([&] { return app.Text("EditSearch") == "svc"; })) << app.Text("EditSearch");
}

// Puts text on the clipboard, as copying it in another program does.
bool CopyToClipboard(const std::wstring& text) {
  if (OpenClipboard(nullptr) == 0) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  bool placed = false;
  if (memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!placed) GlobalFree(memory);
  }
  CloseClipboard();
  return placed;
}

// A long text pasted with Ctrl+V is kept whole: the log holds it once in full and
// once only its first half, so a search box that cut it would find two lines.
TEST(Keyboard, ALongTextPastedIntoTheSearchBoxIsKeptWholeAndFound) {
  std::wstring needle;
  const std::wstring letters = L"служба WXYZ 0123456789";
  for (std::size_t i = 0; i < 100000; ++i) needle += letters[i % letters.size()];
  const std::string needleUtf8 = win::Utf8FromWide(needle);
  QuorvaneProcess app;
  app.TypeIntoLog(needleUtf8 + "\r\n" + needleUtf8.substr(0, needleUtf8.size() / 2) + "\r\n");
  ASSERT_TRUE(CopyToClipboard(needle));
  TabTo(app, "EditSearch");
  app.PressKeys({VK_CONTROL, 'V'});
  ASSERT_TRUE(WaitUntil([&] { return app.Text("EditSearch").size() >= needleUtf8.size(); }))
      << app.Text("EditSearch").size() << " bytes pasted";
  EXPECT_EQ(app.Text("EditSearch"), needleUtf8);
  const auto box = app.AnswerNextBox(windows_test::Answer::Ok);
  app.Search();
  ASSERT_TRUE(box->shown);
  EXPECT_EQ(box->text, "Найдено совпадений: 1");
}

TEST(Keyboard, AltF4EndsTheProgramWithCodeZero) {
  QuorvaneProcess app;
  app.PressKeys({VK_MENU, VK_F4});
  EXPECT_EQ(app.WaitForExit(), 0u);
}

}  // namespace
