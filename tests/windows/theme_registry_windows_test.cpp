// The theme setting against Wine's real registry: the window on the in-memory back
// end, the store through the real registry calls.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/gui/events.h"
#include "appearance/theme_tables.h"
#include "platform/gui/headless/headless_widget_set.h"
#include "platform/system/theme_store.h"
#include "tests/support/fake_platform.h"
#include "tests/support/windows/stored_theme.h"

namespace {

using windows_test::kThemeKey;
using windows_test::kThemeParentKey;
using windows_test::ReadThemeValue;
using windows_test::RegistryValue;

bool KeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void CreateKey() {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kThemeKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// Failure is only reported, so a case in the table that fails to write still goes on and shows as
// a wrong colour below.
void WriteValue(DWORD type, const std::vector<BYTE>& data) {
  EXPECT_TRUE(windows_test::WriteThemeValue({type, data}));
}

// Gives the key a list of rights: "KR" read only, "KA" everything.
void SetKeyRights(const char* rights) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kThemeKey, 0, WRITE_DAC, &key), ERROR_SUCCESS);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // A protected DACL with one allow entry for everyone (WD), so no inherited entry adds rights
  // beyond the ones given here.
  const std::string sddl = std::string("D:P(A;;") + rights + ";;;WD)";
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1, &descriptor,
                                                                   nullptr));
  EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
  // The descriptor was allocated by the conversion call, which requires LocalFree.
  LocalFree(descriptor);
  RegCloseKey(key);
}

class ThemeRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with neither key, whatever an earlier run left.
    RegDeleteTreeA(HKEY_CURRENT_USER, kThemeParentKey);
    ASSERT_FALSE(KeyExists(kThemeParentKey));
  }
  void TearDown() override {
    form_.reset();
    // Full rights come back first: a key left read-only by a test could not be deleted by the line
    // below.
    if (KeyExists(kThemeKey)) SetKeyRights("KA");
    RegDeleteTreeA(HKEY_CURRENT_USER, kThemeParentKey);
  }

  // A start of the program: the window built, FormCreate run.
  void Start() {
    // The old form goes before the new one is built, so only one window holds the theme at a time.
    form_.reset();
    form_ = CreateMainForm(set_, platform_.Get());
  }
  bool ShowsDark() const {
    return form_->Memo1->Color() == 0x1E1E1E && form_->Window().Color() == 0x323232 &&
           form_->CheckBox3->FontColor() == 0xC8C8C8;
  }
  bool ShowsLight() const {
    return form_->Memo1->Color() == 0xFFFFFF && form_->Window().Color() == gui::clBtnFace &&
           form_->CheckBox3->FontColor() == 0;
  }

  gui::headless::HeadlessWidgetSet set_;
  testsupport::FakePlatform platform_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(ThemeRegistry, FirstStartIsLightAndLeavesNoKey) {
  Start();
  EXPECT_TRUE(ShowsLight());
  EXPECT_FALSE(KeyExists(kThemeParentKey));
}

TEST_F(ThemeRegistry, DarkChoiceCreatesBothKeysAndTheNextStartIsDark) {
  Start();
  gui::Click(*form_->MenuItem5);  // "Тёмная тема"
  EXPECT_TRUE(ShowsDark());
  EXPECT_TRUE(KeyExists(kThemeKey));
  // Dark is stored as a little-endian DWORD 1.
  EXPECT_EQ(ReadThemeValue(), (RegistryValue{REG_DWORD, {1, 0, 0, 0}}));

  Start();
  EXPECT_TRUE(ShowsDark());

  gui::Click(*form_->MenuItem4);  // "Светлая тема": 0 is written, the value stays
  EXPECT_TRUE(ShowsLight());
  EXPECT_EQ(ReadThemeValue(), (RegistryValue{REG_DWORD, {0, 0, 0, 0}}));
  Start();
  EXPECT_TRUE(ShowsLight());
  // Neither choice, saved or not, may show a message or an error report.
  EXPECT_TRUE(set_.messages.empty());
  EXPECT_TRUE(set_.errorReports.empty());
}

TEST_F(ThemeRegistry, OnlyTheNumberOneStoredMeansDark) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    bool dark;
  };
  // The table pins the reading rule: data of one to four bytes, read little-endian, must equal 1,
  // whatever the type. So {1, 0} gives 1 and dark, {0, 1, 0, 0} gives 256 and light, and the
  // 8-byte QWORD 1 is light.
  const std::vector<Case> cases = {
      {"no key", [] {}, false},
      {"key without the value", [] { CreateKey(); }, false},
      {"DWORD 0", [] { WriteValue(REG_DWORD, {0, 0, 0, 0}); }, false},
      {"DWORD 1", [] { WriteValue(REG_DWORD, {1, 0, 0, 0}); }, true},
      {"DWORD 2", [] { WriteValue(REG_DWORD, {2, 0, 0, 0}); }, false},
      {"DWORD 4294967295", [] { WriteValue(REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}); }, false},
      {"string \"1\"", [] { WriteValue(REG_SZ, {'1', 0}); }, false},
      {"8-byte value 1", [] { WriteValue(REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}); }, false},
      {"1-byte value 01", [] { WriteValue(REG_BINARY, {1}); }, true},
      {"2-byte value 01 00", [] { WriteValue(REG_BINARY, {1, 0}); }, true},
      {"256: 1 in the wrong byte", [] { WriteValue(REG_DWORD, {0, 1, 0, 0}); }, false},
      {"big-endian 1", [] { WriteValue(REG_BINARY, {0, 0, 0, 1}); }, false},
      {"5 bytes", [] { WriteValue(REG_BINARY, {1, 0, 0, 0, 0}); }, false},
      {"no data", [] { WriteValue(REG_BINARY, {}); }, false},
      {"binary 01 00 00 00: the type plays no part", [] { WriteValue(REG_BINARY, {1, 0, 0, 0}); }, true},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty tree so no value carries over from the case before.
    RegDeleteTreeA(HKEY_CURRENT_USER, kThemeParentKey);
    c.prepare();
    const bool keyBefore = KeyExists(kThemeKey);
    // The store is read directly and again through a start, so both paths must agree.
    EXPECT_EQ(IsDarkTheme(sys::MakePlatformThemeStore()->Load()), c.dark) << c.what;
    Start();
    EXPECT_EQ(ShowsDark(), c.dark) << c.what;
    EXPECT_EQ(ShowsLight(), !c.dark) << c.what;
    // For "no key", keyBefore is false and must stay false: loading only reads.
    EXPECT_EQ(KeyExists(kThemeKey), keyBefore) << c.what << ": loading created or removed the key";
  }
}

// A key the user may read but not write: the choice changes the colours now and
// the stored value stays.
TEST_F(ThemeRegistry, AKeyThatCannotBeOpenedOrCreatedKeepsTheStoredValue) {
  WriteValue(REG_DWORD, {0, 0, 0, 0});
  // Read-only rights make the program's open for writing fail.
  SetKeyRights("KR");
  HKEY key = nullptr;
  // Without this check the test could pass on a writable key and prove nothing.
  ASSERT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kThemeKey, 0, KEY_WRITE, &key), ERROR_SUCCESS) << "the key is writable";

  Start();
  EXPECT_TRUE(ShowsLight());
  gui::Click(*form_->MenuItem5);
  // The colours change at once even though nothing can be saved.
  EXPECT_TRUE(ShowsDark());
  EXPECT_TRUE(set_.messages.empty());
  EXPECT_TRUE(set_.errorReports.empty());
  // The 0 written before the rights changed is still there.
  EXPECT_EQ(ReadThemeValue(), (RegistryValue{REG_DWORD, {0, 0, 0, 0}}));
  Start();
  // The restart reads that 0, so the dark choice is gone.
  EXPECT_TRUE(ShowsLight());
}

}  // namespace
