// The process list in the real Qt window: a user ticks the box, clicks the
// button, and reads the table ps printed below its header.
#include <unistd.h>

#include <QCheckBox>
#include <QPushButton>
#include <sstream>

#include "gui_support.h"

namespace {

using guitest::QtWindowTest;

TEST_F(QtWindowTest, ReportWithTheProcessListShowsPsTableBelowItsHeader) {
  Click("CheckBox2");
  ASSERT_TRUE(Widget<QCheckBox>("CheckBox2")->isChecked());
  GetReport();
  const std::vector<std::string> lines = MemoLines();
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

}  // namespace
