/*
 * Tests the services report section (AddServiceList) against scripted fakes of sys::Services and
 * sys::ServiceList. The tests check both the lines written to the memo and the order in which the
 * source is queried, read and released. FakeScriptedServices owns a Script and a Journal, and each
 * Query gives a new FakeServiceList references to both and to the memo. The list's destructor can
 * therefore record how many memo lines existed when it was released. Failures come either from
 * Query or from one item index, as an Exception with the script's message, while
 * FakeFailingServices throws any type at the second item.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/exception.h"
#include "tests/support/headless_window_test.h"
#include "platform/system/services.h"
#include "report/sections.h"

namespace {

using sys::ServiceEntry;

// What happened to the source, in order, with the number of log lines at each step.
struct Journal {
  // Entries are "query" per Query call, "item N" per Item call, and "released at line N" from the
  // list's destructor, where N is the memo's line count at that moment.
  std::vector<std::string> events;
};

// Built as {count, services}, and count is what Count reports, so it may differ from
// services.size(), as in {-1, {}}; Item reads services with at(), so an index past the vector
// throws std::out_of_range.
struct Script {
  int count = 0;
  std::vector<ServiceEntry> services;
  int failingItem = -1;       // the index whose reading fails; -1: none does
  bool failingQuery = false;  // the system cannot be asked at all
  std::string message = "Служба WMI недоступна";
};

// Holds references to the Script and Journal owned by the FakeScriptedServices that made it, so it
// must not outlive that source; memo_ lets the destructor stamp the line count at release.
class FakeServiceList final : public sys::ServiceList {
 public:
  FakeServiceList(const Script& script, Journal& journal, const gui::TMemo& memo)
      : script_(script), journal_(journal), memo_(memo) {}
  // The stamped count shows when the list was released: in the failing-item cases it reads 6
  // (count line, blank, four services) or 2, before the error line is added, so AddServiceList
  // releases the list before writing that line.
  ~FakeServiceList() override { journal_.events.push_back("released at line " + std::to_string(memo_.Lines.Count())); }
  int Count() override { return script_.count; }
  ServiceEntry Item(int index) override {
    journal_.events.push_back("item " + std::to_string(index));
    // Checked before the vector is read, so a failing index throws the scripted Exception even
    // when services has no entry for it.
    if (index == script_.failingItem) throw Exception(script_.message);
    return script_.services.at(static_cast<std::size_t>(index));
  }

 private:
  const Script& script_;
  Journal& journal_;
  const gui::TMemo& memo_;
};

class FakeScriptedServices final : public sys::Services {
 public:
  // The Script is copied in, and each list refers to this copy and to journal, so the source must
  // stay alive while any list it returned exists.
  FakeScriptedServices(Script script, const gui::TMemo& memo) : script_(std::move(script)), memo_(memo) {}
  std::unique_ptr<sys::ServiceList> Query() override {
    journal.events.push_back("query");
    // Throws before any list exists, so the journal then holds only "query" and no release event.
    if (script_.failingQuery) throw Exception(script_.message);
    return std::make_unique<FakeServiceList>(script_, journal, memo_);
  }
  Journal journal;

 private:
  Script script_;
  const gui::TMemo& memo_;
};

// Clears Memo1 after the base setup so LogLines sees only what the section writes; each case loop
// clears it again.
class ServiceSection : public testsupport::HeadlessWindowTest {
 protected:
  void SetUp() override {
    HeadlessWindowTest::SetUp();
    Form().Memo1->Clear();
  }
};

// Gives n running entries Svc1..Svcn with display names "Служба 1".."Служба n", in ascending
// order; n of zero or below gives an empty vector.
std::vector<ServiceEntry> Numbered(int n) {
  std::vector<ServiceEntry> services;
  for (int i = 1; i <= n; ++i)
    services.push_back({"Svc" + std::to_string(i), "Служба " + std::to_string(i), "Running"});
  return services;
}

// From the cases: a positive count gives the count line, a blank line, then "display (name) -
// state" per item in the source's order; an empty display name gives "name - state" while a single
// blank is kept; zero or a negative count gives only the none line.
TEST_F(ServiceSection, WritesTheCountLineThenOneLinePerServiceOrTheNoneLine) {
  struct Case {
    const char* what;
    Script script;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"none", {0, {}}, {"Активных служб не найдено."}},
      {"a count below zero", {-1, {}}, {"Активных служб не найдено."}},
      {"three, in the source's order",
       {3, {{"Zeta", "Последняя по алфавиту", "Running"}, {"Alpha", "Первая", "Stopped"}, {"Mid", "Средняя", "Paused"}}},
       {"Найдено активных служб: 3", "", "Последняя по алфавиту (Zeta) - Running", "Первая (Alpha) - Stopped",
        "Средняя (Mid) - Paused"}},
      {"the audio service", {1, {{"Audiosrv", "Windows Audio", "Running"}}},
       {"Найдено активных служб: 1", "", "Windows Audio (Audiosrv) - Running"}},
      {"an empty display name",
       {2, {{"Svc1", "", "Running"}, {"Svc2", " ", "Running"}}},
       {"Найдено активных служб: 2", "", "Svc1 - Running", "  (Svc2) - Running"}},
      {"a twelve-service count in plain digits", {12, Numbered(12)},
       {"Найдено активных служб: 12", "", "Служба 1 (Svc1) - Running", "Служба 2 (Svc2) - Running",
        "Служба 3 (Svc3) - Running", "Служба 4 (Svc4) - Running", "Служба 5 (Svc5) - Running",
        "Служба 6 (Svc6) - Running", "Служба 7 (Svc7) - Running", "Служба 8 (Svc8) - Running",
        "Служба 9 (Svc9) - Running", "Служба 10 (Svc10) - Running", "Служба 11 (Svc11) - Running",
        "Служба 12 (Svc12) - Running"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form().Memo1->Clear();
    FakeScriptedServices source(c.script, *Form().Memo1);
    AddServiceList(source, Form().Memo1->Lines);
    EXPECT_EQ(LogLines(), c.lines);
    ASSERT_FALSE(source.journal.events.empty());
    EXPECT_EQ(source.journal.events.back(), "released at line " + std::to_string(c.lines.size()));
  }
}

TEST_F(ServiceSection, AFailureKeepsTheLinesWrittenAndEndsWithTheErrorLineAfterRelease) {
  struct Case {
    const char* what;
    Script script;
    std::vector<std::string> lines;
    std::vector<std::string> events;
  };
  // Index 4 is the fifth item: items 0 to 3 are written, then Item throws.
  Script fifth{6, Numbered(6)};
  fifth.failingItem = 4;
  fifth.message = "Отказано в доступе.";
  Script first{2, Numbered(2)};
  first.failingItem = 0;
  Script atStart;
  atStart.failingQuery = true;
  atStart.message = "Класс не зарегистрирован";
  const std::vector<Case> cases = {
      {"while the fifth item is read", fifth,
       {"Найдено активных служб: 6", "", "Служба 1 (Svc1) - Running", "Служба 2 (Svc2) - Running",
        "Служба 3 (Svc3) - Running", "Служба 4 (Svc4) - Running", "Ошибка получения списка служб: Отказано в доступе."},
       {"query", "item 0", "item 1", "item 2", "item 3", "item 4", "released at line 6"}},
      {"while the first item is read", first,
       {"Найдено активных служб: 2", "", "Ошибка получения списка служб: Служба WMI недоступна"},
       {"query", "item 0", "released at line 2"}},
      {"at the start", atStart, {"Ошибка получения списка служб: Класс не зарегистрирован"}, {"query"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form().Memo1->Clear();
    FakeScriptedServices source(c.script, *Form().Memo1);
    // The scripted Exception must not escape: AddServiceList turns it into the "Ошибка получения
    // списка служб: " line followed by the message.
    EXPECT_NO_THROW(AddServiceList(source, Form().Memo1->Lines));
    EXPECT_EQ(LogLines(), c.lines);
    EXPECT_EQ(source.journal.events, c.events);
  }
}

TEST_F(ServiceSection, TheInformationCommandEndsNormallyWhenTheServicesFail) {
  Script broken;
  broken.failingQuery = true;
  broken.message = "нет шины";
  // The query fails, so no list is made that would read the memo.
  gui::TMemo unread("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeScriptedServices source(broken, unread);
  // Registered before the window opens and the report runs, so the report's services section asks
  // this fake.
  platform_.Put(source);
  OpenWindow();
  Form().CheckBox3->SetChecked(true);
  GetReport();
  const std::vector<std::string> lines = LogLines();
  // The section is the last three lines: a blank separator, the header in its Linux form, and the
  // error line; no error report is raised.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"", "=== Активные службы ===", "Ошибка получения списка служб: нет шины"}));
  EXPECT_TRUE(widgets_.errorReports.empty());
}

// A list whose second item fails with whatever the test throws.
class FakeFailingList final : public sys::ServiceList {
 public:
  // Count is fixed at 2; item 0 returns "Svc" with an empty display name, so its line is "Svc -
  // Running", and item 1 calls fail_, which throws whatever the test chose; the destructor sets
  // the source's released flag.
  FakeFailingList(std::function<void()> fail, bool& released) : fail_(std::move(fail)), released_(released) {}
  ~FakeFailingList() override { released_ = true; }
  int Count() override { return 2; }
  ServiceEntry Item(int index) override {
    if (index == 1) fail_();
    return {"Svc", "", "Running"};
  }

 private:
  std::function<void()> fail_;
  bool& released_;
};

class FakeFailingServices final : public sys::Services {
 public:
  explicit FakeFailingServices(std::function<void()> fail) : fail_(std::move(fail)) {}
  // Each Query makes a new list that shares fail_ and sets this object's released flag.
  std::unique_ptr<sys::ServiceList> Query() override { return std::make_unique<FakeFailingList>(fail_, released); }
  bool released = false;

 private:
  std::function<void()> fail_;
};

// The expected texts for bad_alloc and system_error come from what() of an equal exception, since
// that text depends on the library; each case ends with four lines: count, blank, "Svc - Running",
// error line.
TEST_F(ServiceSection, RuntimeErrorsEndTheSectionWithTheErrorLineAfterRelease) {
  struct Case {
    std::function<void()> fail;
    std::string message;
  };
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, std::bad_alloc().what()},
      {[] { throw std::length_error("строка слишком длинная"); }, "строка слишком длинная"},
      {[] { throw std::system_error(std::make_error_code(std::errc::connection_reset), "шина"); },
       std::system_error(std::make_error_code(std::errc::connection_reset), "шина").what()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    FakeFailingServices source(c.fail);
    // A fresh memo per case, so each case starts from zero lines.
    gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
    EXPECT_NO_THROW(AddServiceList(source, memo.Lines));
    EXPECT_TRUE(source.released);
    ASSERT_EQ(memo.Lines.Count(), 4u);
    EXPECT_EQ(memo.Lines[2], "Svc - Running");
    EXPECT_EQ(memo.Lines[3], "Ошибка получения списка служб: " + c.message);
  }
}

// Only std::exception errors become the error line: an int thrown at item 1 leaves AddServiceList,
// after the list is released, and no error line is added.
TEST_F(ServiceSection, AnErrorThatIsNoStdExceptionPassesThroughAfterTheListIsReleased) {
  FakeFailingServices source([] { throw 42; });
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  EXPECT_THROW(AddServiceList(source, memo.Lines), int);
  EXPECT_TRUE(source.released);
  EXPECT_EQ(memo.Lines.Count(), 3u);  // the count line, the empty line and the first service stay
}

// Only the Windows family adds "Windows" to the caption and header; the last check pins this
// build's platform family to Linux, whose header the information-command test expects.
TEST(ServiceWords, WindowsServicesAreNamedAsSuchAndOthersPlainly) {
  EXPECT_EQ(ServicesCheckBoxCaption(sys::OsFamily::Windows), "Список активных служб Windows");
  EXPECT_EQ(ServicesHeader(sys::OsFamily::Windows), "=== Активные службы Windows ===");
  EXPECT_EQ(ServicesCheckBoxCaption(sys::OsFamily::Linux), "Список активных служб");
  EXPECT_EQ(ServicesHeader(sys::OsFamily::Linux), "=== Активные службы ===");
  EXPECT_EQ(sys::PlatformOsFamily(), sys::OsFamily::Linux);
}

}  // namespace
