// The real program started for its window where there is no display to open it
// on (an ssh session, a cron job, a display that has gone): one Russian line on
// standard error that says so and names --report, and an exit code of the help's
// table, never the GUI library's abort with its English text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/command_run_linux.h"
#include "tests/support/scratch_linux.h"

namespace {

using testsupport::ScopedVariable;
using Strings = std::vector<std::string>;

// An X display number no server listens on, as a file or in the abstract
// namespace X clients try first.
std::string UnservedDisplay() {
  std::ifstream sockets("/proc/net/unix");
  const std::string listed((std::istreambuf_iterator<char>(sockets)), std::istreambuf_iterator<char>());
  for (int number = 7001;; ++number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (!std::filesystem::exists(socket) && listed.find(socket + "\n") == std::string::npos)
      return ":" + std::to_string(number);
  }
}

TEST(NoDisplayStart, SaysSoInOneLinePointingToTheReportAndEndsWithCodeThree) {
  testsupport::ScratchFolder runtime("quorvane-runtime");
  struct Case {
    const char* what;
    std::optional<std::string> display;
    std::optional<std::string> waylandDisplay;
    std::optional<std::string> platform;
  };
  const Case cases[] = {
      {"neither DISPLAY nor WAYLAND_DISPLAY", std::nullopt, std::nullopt, std::nullopt},
      {"a DISPLAY no server answers", UnservedDisplay(), std::nullopt, std::nullopt},
      {"Wayland asked for, its socket not there", std::nullopt, "wayland-none", "wayland"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedVariable display("DISPLAY", c.display);
    ScopedVariable wayland("WAYLAND_DISPLAY", c.waylandDisplay);
    ScopedVariable platform("QT_QPA_PLATFORM", c.platform);
    ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", runtime.str());
    const testsupport::CommandResult run = testsupport::RunCommand({QUORVANE_EXE}, {});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.error.starts_with("quorvane: нет дисплея")) << run.error;
    EXPECT_NE(run.error.find("quorvane --report"), std::string::npos) << run.error;
    EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
    EXPECT_TRUE(run.error.ends_with("\n")) << run.error;
    EXPECT_EQ(run.output, "");
  }
}

}  // namespace
