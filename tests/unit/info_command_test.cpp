// The information command and its first two sections, with fakes of the
// system's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_report_inputs.h"
#include "tests/support/headless_window_test.h"
#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "report/sections.h"

namespace {

// Builds Windows facts with version numbers and a build string, and leaves the distribution empty.
sys::OsFacts Windows(std::uint32_t major, std::uint32_t minor, std::string build) {
  return {sys::OsFamily::Windows, major, minor, std::move(build), ""};
}

// Builds Linux facts with both version numbers at zero. The release goes into the build field and
// the distribution into the last field.
sys::OsFacts Linux(std::string distribution, std::string release) {
  return {sys::OsFamily::Linux, 0, 0, std::move(release), std::move(distribution)};
}

// The fakes are members, so they live as long as the fixture. Each test sets os_.facts or
// locale_.names before calling GetReport.
class InfoCommandTest : public testsupport::HeadlessWindowTest {
 protected:
  // Member fakes are constructed before this body runs, so Put receives fully built objects.
  InfoCommandTest() { platform_.Put(os_, locale_); }

  testsupport::FakeOs os_;
  testsupport::FakeLocale locale_;
};

// Any major of 10 or more is "Windows 10/11" whatever the minor, including the largest 32-bit
// value. Only 6.1, 6.2 and 6.3 have their own names. Every other version falls to the generic
// form, which prints both numbers in full, with no wrap or truncation.
TEST(WindowsName, MapsVersionsInOrder) {
  struct Case {
    std::uint32_t major, minor;
    const char* name;
  };
  const Case cases[] = {
      {10, 0, "Windows 10/11"},      {11, 7, "Windows 10/11"},      {4294967295u, 0, "Windows 10/11"},
      {6, 3, "Windows 8.1"},         {6, 2, "Windows 8"},           {6, 1, "Windows 7"},
      {6, 0, "Windows (версия 6.0)"}, {5, 1, "Windows (версия 5.1)"}, {6, 4, "Windows (версия 6.4)"},
      {9, 4294967295u, "Windows (версия 9.4294967295)"},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowsName(c.major, c.minor), c.name) << c.major << "." << c.minor;
}

// The old line is gone and a second GetReport still gives 4 lines, so each report replaces the log
// rather than appending. The build value is passed through as text.
TEST_F(InfoCommandTest, NoBoxGivesFourLinesReplacingEverything) {
  os_.facts = Windows(10, 0, "4294967295");
  Form().Memo1->Lines.Add("старый отчёт");
  GetReport();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"=== Информация об операционной системе ===",
                                               "Система: Windows 10/11", "Build: 4294967295",
                                               "Архитектура приложения: 64-бит"}));
  GetReport();
  EXPECT_EQ(LogLines().size(), 4u);
  EXPECT_EQ(Form().Memo1->Text().substr(Form().Memo1->Text().size() - 2), "\r\n");
}

// Calls AddOSInfo directly on a memo's Lines, with no window. A Linux system with an empty
// distribution is named plain "Linux", and the build line always carries the raw build string.
TEST(OsSection, WordsTheSystemsFacts) {
  struct Case {
    sys::OsFacts facts;
    const char* name;
  };
  const Case cases[] = {
      {Windows(6, 1, "7601"), "Система: Windows 7"},
      {Windows(10, 0, "22631"), "Система: Windows 10/11"},
      {Linux("Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64"), "Система: Debian GNU/Linux 12 (bookworm)"},
      {Linux("", "6.1.0"), "Система: Linux"},
  };
  for (const Case& c : cases) {
    testsupport::FakeOs os;
    os.facts = c.facts;
    // A standalone memo with its own headless widget, created again for each case so the line
    // counts start from zero.
    gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
    AddOSInfo(os, memo.Lines);
    ASSERT_EQ(memo.Lines.Count(), 2u) << c.name;
    EXPECT_EQ(memo.Lines[0], c.name);
    EXPECT_EQ(memo.Lines[1], "Build: " + c.facts.build);
  }
}

// An empty optional stands for a failed version query. Only the system and build lines are
// dropped; the header and bitness lines stay.
TEST_F(InfoCommandTest, AFailingVersionQueryLeavesTheHeaderAndBitness) {
  os_.facts.reset();
  GetReport();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"=== Информация об операционной системе ===",
                                               "Архитектура приложения: 64-бит"}));
}

// The localization section adds four lines to the four OS lines: a blank line, its header, the
// language and the country.
TEST_F(InfoCommandTest, LocalizationAddsEightLinesInAll) {
  os_.facts = Linux("Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64");
  locale_.names = {"Russian", "Russia"};
  Form().CheckBox1->SetChecked(true);
  GetReport();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"=== Информация об операционной системе ===",
                                               "Система: Debian GNU/Linux 12 (bookworm)", "Build: 6.1.0-18-amd64",
                                               "Архитектура приложения: 64-бит", "", "=== Локализация ===",
                                               "Язык: Russian", "Страна: Russia"}));
}

// An empty country name still yields its line, with the prefix and trailing space kept, so the
// count stays at 8.
TEST_F(InfoCommandTest, EmptyLocaleNamesLeaveThePrefixes) {
  os_.facts = Linux("", "6.1");
  locale_.names = {"Norsk bokmål", ""};
  Form().CheckBox1->SetChecked(true);
  GetReport();
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[6], "Язык: Norsk bokmål");
  EXPECT_EQ(lines[7], "Страна: ");
}

// Each section header must follow a blank line. Localization's header sits at index 5, after four
// OS lines and a blank, and the three sections keep a fixed order.
TEST_F(InfoCommandTest, AllBoxesGiveTheSectionsInFixedOrder) {
  os_.facts = Linux("", "6.1");
  Form().CheckBox1->SetChecked(true);
  Form().CheckBox2->SetChecked(true);
  Form().CheckBox3->SetChecked(true);
  GetReport();
  const std::vector<std::string> lines = LogLines();
  std::vector<std::size_t> headers;
  for (const char* header : {"=== Локализация ===", "=== Активные процессы ===", "=== Активные службы ==="}) {
    const auto at = std::find(lines.begin(), lines.end(), header);
    ASSERT_NE(at, lines.end()) << header;
    headers.push_back(static_cast<std::size_t>(at - lines.begin()));
    // Safe only because the ASSERT above guarantees the header was found; index 0 cannot occur
    // here, since index 0 holds the OS header.
    EXPECT_EQ(lines[headers.back() - 1], "") << header;
  }
  EXPECT_EQ(headers[0], 5u);
  EXPECT_LT(headers[0], headers[1]);
  EXPECT_LT(headers[1], headers[2]);
}

}  // namespace
