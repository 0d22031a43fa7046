// The real Quorvane.exe as a screen reader reads it, from another process through
// Active Accessibility (AccessibleObjectFromWindow): every control's name, the
// log box's text, and that naming the two boxes shows nothing and takes no tab stop.
//
// What Wine 8's Active Accessibility cannot show (measured): it gives push buttons
// and check boxes the role of a bare client area and no checked state, has no
// default action for a button and no menu bar object (OBJID_MENU: E_NOTIMPL).
// Those checks are for Windows itself, in the tests bundle, and are skipped under
// Wine. Wine names an edit control by the label window right before it, which is
// how the two boxes are named there: its property service takes no annotation
// (SetHwndPropStr: E_NOTIMPL).
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "platform/windows/wide_text.h"
#include "tests/support/windows/child_windows.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"

namespace {

using windows_test::ChildWindows;
using windows_test::QuorvaneProcess;
using windows_test::WaitUntil;

#define SKIP_UNDER_WINE(what) \
  if (windows_test::UnderWine()) GTEST_SKIP() << "Wine's Active Accessibility " what "; checked on Windows"

// One element as a screen reader gets it: a window's object, or one of its children.
class Element {
 public:
  Element(HWND window, LONG object, LONG child = CHILDID_SELF) {
    self_.vt = VT_I4;
    self_.lVal = child;
    // The interface's ID from the header: MinGW's oleacc import library has
    // IID_IAccessible as a jump to oleacc.dll's copy, not the ID itself.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(object), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible_))))
      accessible_ = nullptr;
  }
  ~Element() {
    if (accessible_ != nullptr) accessible_->Release();
  }
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  bool Exists() const { return accessible_ != nullptr; }
  std::string Name() const { return Text(&IAccessible::get_accName); }
  std::string Value() const { return Text(&IAccessible::get_accValue); }
  LONG Role() const { return Number(&IAccessible::get_accRole); }
  LONG State() const { return Number(&IAccessible::get_accState); }
  long ChildCount() const {
    long count = 0;
    return accessible_ != nullptr && SUCCEEDED(accessible_->get_accChildCount(&count)) ? count : 0;
  }
  Element Child(long index) const { return Element(accessible_, index); }
  bool DoDefaultAction() const { return accessible_ != nullptr && SUCCEEDED(accessible_->accDoDefaultAction(self_)); }

 private:
  // A child without an object of its own is its parent's object and a child ID.
  Element(IAccessible* parent, long index) {
    self_.vt = VT_I4;
    self_.lVal = index;
    accessible_ = parent;
    if (accessible_ != nullptr) accessible_->AddRef();
  }

  std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
    BSTR text = nullptr;
    if (accessible_ == nullptr || FAILED((accessible_->*get)(self_, &text)) || text == nullptr) return {};
    const std::string result = win::Utf8FromWide(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return result;
  }
  LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) const {
    VARIANT value;
    VariantInit(&value);
    const bool read = accessible_ != nullptr && SUCCEEDED((accessible_->*get)(self_, &value)) && value.vt == VT_I4;
    const LONG number = read ? value.lVal : -1;
    VariantClear(&value);
    return number;
  }

  IAccessible* accessible_ = nullptr;
  VARIANT self_;
};

// The real Quorvane.exe, and COM on the test's thread, as a screen reader has it.
class ScreenReader : public testing::Test {
 protected:
  void SetUp() override { com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
  void TearDown() override {
    if (com_) CoUninitialize();
  }
  Element ControlElement(std::string_view name) { return Element(app_.Control(name), OBJID_CLIENT); }

  QuorvaneProcess app_;

 private:
  bool com_ = false;
};

// The names add nothing to the screen nor to Tab's round: whatever the window
// holds besides its controls is hidden and takes no focus.
TEST_F(ScreenReader, NamingShowsNothingAndTakesNoTabStop) {
  int others = 0;
  for (HWND child : ChildWindows(app_.MainWindow())) {
    if (!app_.NameOf(child).empty()) continue;
    ++others;
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP, 0);
  }
  EXPECT_EQ(others, 2) << "one label for each of the two boxes";
}

// A screen reader says a button's or check box's caption; the two boxes, which
// show their contents, are named by the layout.
TEST_F(ScreenReader, EveryControlIsNamed) {
  for (const gui::ControlLayout& control : Form1Layout().controls) {
    SCOPED_TRACE(std::string(control.name));
    const std::string_view expected = control.accessibleName.empty() ? control.text : control.accessibleName;
    ASSERT_FALSE(expected.empty());
    const Element element = ControlElement(control.name);
    ASSERT_TRUE(element.Exists());
    EXPECT_EQ(element.Name(), expected);
  }
  for (const char* box : {"Memo1", "EditSearch"}) EXPECT_EQ(ControlElement(box).Role(), ROLE_SYSTEM_TEXT) << box;
}

TEST_F(ScreenReader, ReadsTheTextOfTheTwoBoxes) {
  EXPECT_EQ(ControlElement("Memo1").Value(), app_.LogText());
  app_.GetReport();
  EXPECT_TRUE(app_.HandlerEnded());
  app_.SetText("EditSearch", "процесс");
  EXPECT_EQ(ControlElement("Memo1").Value(), app_.LogText());
  EXPECT_EQ(ControlElement("EditSearch").Value(), "процесс");
}

TEST_F(ScreenReader, ButtonsAndCheckBoxesHaveTheirRoles) {
  SKIP_UNDER_WINE("gives them the role of a bare client area");
  for (const gui::ControlLayout& control : Form1Layout().controls) {
    const LONG expected = control.kind == gui::ControlKind::Button     ? ROLE_SYSTEM_PUSHBUTTON
                          : control.kind == gui::ControlKind::CheckBox ? ROLE_SYSTEM_CHECKBUTTON
                                                                       : ROLE_SYSTEM_TEXT;
    EXPECT_EQ(ControlElement(control.name).Role(), expected) << control.name;
  }
}

TEST_F(ScreenReader, ACheckBoxReadsCheckedAfterAClickAndClearedAfterAnother) {
  SKIP_UNDER_WINE("tells no checked state");
  for (const char* box : {"CheckBox2", "CheckBox1", "CheckBox3"}) {
    SCOPED_TRACE(box);
    EXPECT_EQ(ControlElement(box).State() & STATE_SYSTEM_CHECKED, 0);
    app_.Click(box);
    EXPECT_NE(ControlElement(box).State() & STATE_SYSTEM_CHECKED, 0);
    app_.Click(box);
    EXPECT_EQ(ControlElement(box).State() & STATE_SYSTEM_CHECKED, 0);
  }
}

TEST_F(ScreenReader, AButtonsDefaultActionPressesIt) {
  SKIP_UNDER_WINE("has no default action for a button");
  ASSERT_TRUE(ControlElement("Button1").DoDefaultAction());
  ASSERT_TRUE(WaitUntil([&] { return app_.LogLines().size() == 4; }));
  EXPECT_EQ(app_.LogLines()[0], "=== Информация об операционной системе ===");
}

TEST_F(ScreenReader, TheMenuBarNamesItsMenus) {
  SKIP_UNDER_WINE("has no menu bar object");
  const Element bar(app_.MainWindow(), OBJID_MENU);
  ASSERT_TRUE(bar.Exists());
  std::vector<std::string> menus;
  for (long child = 1; child <= bar.ChildCount(); ++child) menus.push_back(bar.Child(child).Name());
  EXPECT_EQ(menus, (std::vector<std::string>{"Файл", "Вид"}));
}

}  // namespace
