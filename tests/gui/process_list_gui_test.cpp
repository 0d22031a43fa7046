// The process list in the real Qt window: a user ticks the box, clicks the
// button, and reads the table ps printed below its header.
#include <unistd.h>

#include <QCheckBox>
#include <QPushButton>
#include <sstream>

#include "tests/support/qt_window_test.h"
#include "tests/support/fake_ps.h"

namespace {

using testsupport::QtWindowTest;
using Strings = std::vector<std::string>;

TEST_F(QtWindowTest, ReportWithTheProcessListShowsPsTableBelowItsHeader) {
  Click("CheckBox2");
  ASSERT_TRUE(Widget<QCheckBox>("CheckBox2")->isChecked());
  GetReport();
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "=== Активные процессы ===");
  std::istringstream header(lines[6]);
  std::string first, second;
  header >> first >> second;
  EXPECT_EQ(first + " " + second, "COMMAND PID");
  // This very process has its line in the table.
  const std::string pid = std::to_string(getpid());
  bool found = false;
  for (std::size_t i = 7; i < lines.size(); ++i) {
    std::istringstream fields(lines[i]);
    std::string name, number;
    fields >> name >> number;
    found = found || number == pid;
  }
  EXPECT_TRUE(found) << "no line for PID " << pid;
}

// How ps ended matters only when it wrote nothing: a failure with no output is
// no table at all, while a table it printed is shown whatever its code.
TEST_F(QtWindowTest, APsThatFailsShowsItsLinesOrWithoutThemTheStartFailure) {
  struct Case {
    const char* what;
    bool silent;
    int status;
    Strings expected;
  };
  const std::vector<Case> cases = {
      {"fails having written nothing", true, 1, {"Ошибка запуска ps"}},
      {"fails after its table", false, 1, testsupport::PsTable(3)},
      {"ends well having written nothing", true, 0, {}},
  };
  testsupport::ScratchFolder temp("quorvane-temp");
  testsupport::ScopedVariable useTemp("TEMP", temp.str());
  TickOnly({.processes = true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::FakePs ps(3);
    ps.EndWith(c.status, c.silent);
    GetReport();
    EXPECT_EQ(SectionLines("=== Активные процессы ==="), c.expected);
    EXPECT_EQ(temp.Names(), Strings{});
  }
}

}  // namespace
