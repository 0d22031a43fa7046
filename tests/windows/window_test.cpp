// The real Quorvane.exe window under Wine, driven by window messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/windows/window_driver.h"

namespace {

using windows_test::Answer;
using windows_test::QuorvaneProcess;

// Clicks Button1 and returns the log's lines; a failed click is recorded, but the lines are still
// returned.
std::vector<std::string> ReportWithoutSections(QuorvaneProcess& app) {
  EXPECT_TRUE(app.Click("Button1"));
  return app.MemoLines();
}

TEST(Window, StartsWithTheReadyLineOnly) {
  QuorvaneProcess app;
  EXPECT_EQ(app.MemoText(), "Программа готова к работе.\r\n");
  for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"}) EXPECT_FALSE(app.Checked(box)) << box;
  EXPECT_EQ(app.Text("EditSearch"), "");
}

TEST(Window, ReportWithoutSections) {
  QuorvaneProcess app;
  const std::vector<std::string> lines = ReportWithoutSections(app);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "=== Информация об операционной системе ===");
  EXPECT_EQ(lines[1], "Система: Windows 10/11");
  EXPECT_EQ(lines[3], "Архитектура приложения: 64-бит");
  // A report without sections shows no box.
  EXPECT_FALSE(app.CurrentBox().has_value());
}

TEST(Window, ExitEndsTheProcessWithCodeZero) {
  QuorvaneProcess app;
  // Exit is chosen from the menu, and the process must then end by itself with code 0.
  EXPECT_TRUE(app.ChooseMenuItem("MenuItem2"));
  EXPECT_EQ(app.WaitForExit(), 0u);
}

}  // namespace
