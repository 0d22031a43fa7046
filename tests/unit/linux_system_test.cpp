// The Linux answers to the first report: the real os-release, kernel and locales.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstdlib>
#include <string>

#include "platform/system/linux/os_release.h"
#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "platform/system/platform_facilities.h"
#include "tests/support/scratch_linux.h"

namespace {

// Double and single quotes are stripped, backslash escapes inside double quotes are undone, and a
// missing key gives an empty string. PRETTY=wrong comes after PRETTY_NAME, so a prefix match would
// return the wrong value. The last check strips a CR before the LF.
TEST(OsRelease, ReadsShellQuotedValues) {
  const std::string content =
      "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
      "ID=debian\nQUOTED='single \"inner\"'\nESCAPED=\"a \\\"b\\\" c\"\nPRETTY=wrong\n";
  EXPECT_EQ(sys::OsReleaseValue(content, "PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(sys::OsReleaseValue(content, "ID"), "debian");
  EXPECT_EQ(sys::OsReleaseValue(content, "QUOTED"), "single \"inner\"");
  EXPECT_EQ(sys::OsReleaseValue(content, "ESCAPED"), "a \"b\" c");
  EXPECT_EQ(sys::OsReleaseValue(content, "VERSION"), "");
  EXPECT_EQ(sys::OsReleaseValue("PRETTY_NAME=\"Crlf\"\r\n", "PRETTY_NAME"), "Crlf");
}

// Runs against the real machine: the build field must equal uname's release.
TEST(LinuxOsInfo, NamesTheDistributionAndKernelRelease) {
  const std::optional<sys::OsFacts> os = sys::MakePlatformOsInfo()->Query();
  ASSERT_TRUE(os.has_value());
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(os->family, sys::OsFamily::Linux);
  EXPECT_EQ(os->build, names.release);
  EXPECT_FALSE(os->distribution.empty()) << "this machine has an os-release";
}

// LC_ALL is set only for each case's scope. The C and POSIX locales and an uninstalled locale all
// give empty names rather than failing.
TEST(LinuxLocaleInfo, GivesTheEnglishNamesOfTheUsersLocale) {
  struct Case {
    const char* locale;
    const char* language;
    const char* country;
  };
  const Case cases[] = {
      {"ru_RU.UTF-8", "Russian", "Russia"},
      {"en_US.UTF-8", "American English", "United States"},
      {"C", "", ""},
      {"POSIX", "", ""},
      {"xx_YY.UTF-8", "", ""},  // not installed: no names, no failure
  };
  for (const Case& c : cases) {
    testsupport::ScopedVariable environment("LC_ALL", c.locale);
    const sys::LocaleNames names = sys::MakePlatformLocaleInfo()->Query();
    EXPECT_EQ(names.language, c.language) << c.locale;
    EXPECT_EQ(names.country, c.country) << c.locale;
  }
}

}  // namespace
