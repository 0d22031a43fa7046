// The real program started with arguments that are no option of its own (a file
// dropped on it, a lone dash, a slash, whatever follows "--"): it opens its
// window, as it always has.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/started_program.h"
#include "tests/support/scratch_linux.h"

namespace {


TEST(StartWithArguments, ArgumentsThatAreNoOptionOpenTheWindow) {
  const std::vector<std::vector<std::string>> cases = {
      {"/home/anna/Документы/отчёт за май.txt"},
      {"-", "/?", "--", "-h", "--report"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    testsupport::ScratchFolder scratch("quorvane-arguments");
    std::filesystem::create_directory(scratch.path() / "config");
    testsupport::StartedProgram program(QUORVANE_EXE, scratch.str(),
                                      {{"XDG_CONFIG_HOME", (scratch.path() / "config").string()}}, arguments);
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(program.WaitForWindow())
        << "the window never showed";
  }
}

}  // namespace
