// The real program started from a folder whose name holds markup: the box that
// tells where the log was saved shows the path as it stands. The box is read
// as a screen reader reads it, which is the label's text as shown, not as given.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <optional>

#include "tests/support/accessibility_bus.h"
#include "tests/support/started_program.h"
#include "tests/support/x_user.h"
#include "tests/support/scratch_linux.h"

namespace {

namespace fs = std::filesystem;
using testsupport::AccessibilityBus;
using testsupport::AccessibleElement;
using testsupport::StartedProgram;

// The first element of the program whose name starts with PREFIX, once there is one.
std::optional<AccessibleElement> WaitForElement(AccessibilityBus& bus, const StartedProgram& program,
                                                const std::string& prefix, int patienceMs) {
  std::optional<AccessibleElement> found;
  const auto look = [&] {
    for (const AccessibleElement& element : bus.ElementsOf(program.Pid()))
      if (element.name.starts_with(prefix) && element.width > 0) found = element;
    return found.has_value();
  };
  return QTest::qWaitFor(look, patienceMs) ? found : std::nullopt;
}

TEST(StartFromAFolder, TheSaveBoxShowsAPathWithMarkupAsItStands) {
  for (const std::string name : {"<b>x</b>", "a&lt;b&gt;"}) {
    SCOPED_TRACE(name);
    AccessibilityBus accessibility;
    ASSERT_TRUE(accessibility.Ready()) << "no accessibility bus (at-spi2-core)";
    testsupport::ScratchFolder scratch("quorvane-markup");
    const fs::path folder = scratch.path() / name;
    fs::create_directories(folder);
    fs::create_directory(scratch.path() / "config");
    // A copy, not a link: the program finds its folder through /proc/self/exe,
    // which names a link's target.
    fs::copy_file(QUORVANE_EXE, folder / "quorvane");
    testsupport::Environment environment = accessibility.ForProgram();
    environment.emplace_back("XDG_CONFIG_HOME", (scratch.path() / "config").string());
    StartedProgram program((folder / "quorvane").string(), scratch.str(), environment);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForWindow())
        << "the window never showed";

    const auto save = WaitForElement(accessibility, program, "Сохранить лог в файл", testsupport::kPatienceMs);
    ASSERT_TRUE(save) << "the program serves no accessibility tree";
    program.ClickAt(save->left + save->width / 2, save->top + save->height / 2);
    const auto box = WaitForElement(accessibility, program, "Лог сохранен: ", testsupport::kPatienceMs);
    ASSERT_TRUE(box) << "no box told of the save";
    EXPECT_EQ(box->name, "Лог сохранен: " + (folder / "SystemInfoLog.txt").string());
    EXPECT_TRUE(fs::is_regular_file(folder / "SystemInfoLog.txt"));
  }
}

}  // namespace
