// The Windows system layer of the report's first sections, against Wine's real
// answers: the version query (and what the manifest does to it) and the locale names.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/windows/ansi_text.h"
#include "platform/windows/wide_text.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"

namespace {

using sys::windows::CodePageToUtf8;
using win::Utf8FromWide;

struct DecodeCase {
  const char* bytes;
  unsigned codePage;
  const char* utf8;
};

TEST(AnsiText, DecodesTheCodePageAndKeepsAsciiByteForByte) {
  const DecodeCase cases[] = {
      {"", 1252, ""},
      {"Russian", 1251, "Russian"},
      {"Tab\there, CR\r LF\n", 1252, "Tab\there, CR\r LF\n"},
      {"Norwegian Bokm\xE5l", 1252, "Norwegian Bokmål"},
      {"C\xF4te d\x92Ivoire", 1252, "Côte d’Ivoire"},
      {"\xD0\xF3\xF1\xF1\xEA\xE8\xE9", 1251, "Русский"},
      {"\xC4\xE1\xED\xDF\xE1", 1253, "Δανία"},
      {"Norwegian Bokm\xC3\xA5l", CP_UTF8, "Norwegian Bokmål"},
      {"Norwegian Bokm\xE5l", CP_UTF8, "Norwegian Bokm\uFFFDl"},
      {"Norwegian Bokm\xE5l", 12345 /* no such code page */, "Norwegian Bokm\uFFFDl"},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(CodePageToUtf8(c.bytes, c.codePage), c.utf8) << c.bytes;
}

TEST(LocaleNames, EqualTheUnicodeNamesOfTheUsersLocale) {
  // The ANSI call decoded must give what the wide call gives, letter for letter.
  wchar_t language[256] = {};
  wchar_t country[256] = {};
  ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, 256), 1);
  ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, country, 256), 1);
  const sys::LocaleNames names = sys::MakePlatformLocaleInfo()->Query();
  EXPECT_EQ(names.language, Utf8FromWide(language));
  EXPECT_EQ(names.country, Utf8FromWide(country));
}

// The run where the system's code page is Russian and the user's locale Norwegian
// (scripts/windows-tests.sh starts it under LC_CTYPE=ru_RU.UTF-8
// LC_MESSAGES=nb_NO.UTF-8 and says so in QUORVANE_MIXED_LOCALES): the names come in
// the user's locale's code page, 1252, not the system's 1251.
TEST(LocaleNames, AreDecodedFromTheCodePageOfTheUsersLocaleNotTheSystems) {
  if (GetEnvironmentVariableW(L"QUORVANE_MIXED_LOCALES", nullptr, 0) == 0)
    GTEST_SKIP() << "runs only where the system and the user locale differ";
  wchar_t user[LOCALE_NAME_MAX_LENGTH] = {};
  GetUserDefaultLocaleName(user, LOCALE_NAME_MAX_LENGTH);
  ASSERT_EQ(GetACP(), 1251u) << "the system's code page should be Russian";
  ASSERT_STREQ(user, L"nb-NO");
  EXPECT_EQ(sys::windows::LocaleAnsiCodePage(LOCALE_USER_DEFAULT), 1252u);
  const sys::LocaleNames names = sys::MakePlatformLocaleInfo()->Query();
  EXPECT_EQ(names.language, "Norwegian Bokmål");
  EXPECT_EQ(names.country, "Norway");
}

TEST(LocaleAnsiCodePage, IsTheLocalesOwnAndUtf8ForALocaleWithoutOne) {
  struct Case {
    const wchar_t* locale;
    unsigned codePage;
  };
  const Case cases[] = {{L"ru-RU", 1251}, {L"nb-NO", 1252}, {L"el-GR", 1253}, {L"ja-JP", 932}, {L"hi-IN", CP_UTF8}};
  for (const Case& c : cases)
    EXPECT_EQ(sys::windows::LocaleAnsiCodePage(LocaleNameToLCID(c.locale, 0)), c.codePage) << Utf8FromWide(c.locale);
}

TEST(OsVersion, WithoutTheManifestAProgramIsToldWindows8) {
  // This test program carries no manifest: the version query answers 6.2.
  const std::optional<sys::OsFacts> os = sys::MakePlatformOsInfo()->Query();
  ASSERT_TRUE(os.has_value());
  EXPECT_EQ(os->family, sys::OsFamily::Windows);
  EXPECT_EQ(os->major, 6u);
  EXPECT_EQ(os->minor, 2u);
  EXPECT_GE(windows_test::TrueVersion().dwMajorVersion, 10u) << "the prefix is meant to be Windows 10";
}

TEST(OsVersion, QuorvaneWithItsManifestReportsWindows10AndTheTrueBuild) {
  const RTL_OSVERSIONINFOW version = windows_test::TrueVersion();
  ASSERT_EQ(version.dwMajorVersion, 10u) << "the prefix is meant to be Windows 10";
  windows_test::QuorvaneProcess app;
  app.GetReport();
  ASSERT_TRUE(app.HandlerEnded());
  const std::vector<std::string> lines = app.LogLines();
  ASSERT_EQ(lines.size(), 4u) << app.LogText();
  EXPECT_EQ(lines[1], "Система: Windows 10/11");
  EXPECT_EQ(lines[2], "Build: " + std::to_string(version.dwBuildNumber));
  EXPECT_EQ(lines[3], "Архитектура приложения: 64-бит");
}

}  // namespace
