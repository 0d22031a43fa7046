// The real program started with something other than a settings file at its
// theme's name, as another program or a mistake can leave there: the window
// shows at once and light. A link to a file holding the number is followed, as
// dotfile managers link config files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/pseudo_terminal_linux.h"
#include "tests/support/scratch_linux.h"
#include "tests/support/started_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::StartedProgram;


enum class Scheme { Undrawn, Light, Dark };

// The scheme the window is drawn in, told by the log box, the largest control:
// white in the light scheme, RGB(30, 30, 30) in the dark one.
Scheme SchemeOf(const QImage& picture) {
  if (picture.isNull()) return Scheme::Undrawn;
  std::size_t white = 0, dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
      white += pixel == 0xFFFFFF;
      dark += pixel == 0x1E1E1E;
    }
  const std::size_t quarter = static_cast<std::size_t>(picture.width()) * picture.height() / 4;
  return white > quarter ? Scheme::Light : dark > quarter ? Scheme::Dark : Scheme::Undrawn;
}

TEST(StartWithThemeFile, ANamedPipeOrATerminalThereGivesTheLightWindowAtOnce) {
  const testsupport::PseudoTerminal terminal;
  ASSERT_FALSE(terminal.Name().empty()) << "no pseudo-terminal can be made here";
  const std::string& terminalName = terminal.Name();
  struct Case {
    const char* what;
    std::function<void(const fs::path& theme, const fs::path& scratch)> put;
    Scheme scheme;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [](const fs::path& theme, const fs::path&) { ASSERT_EQ(mkfifo(theme.c_str(), 0600), 0); },
       Scheme::Light},
      {"a link to a terminal", [&](const fs::path& theme, const fs::path&) { fs::create_symlink(terminalName, theme); },
       Scheme::Light},
      {"a link to a file holding 1",
       [](const fs::path& theme, const fs::path& scratch) {
         std::ofstream(scratch / "dotfile") << "1\n";
         fs::create_symlink(scratch / "dotfile", theme);
       },
       Scheme::Dark},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchFolder scratch("quorvane-start");
    const fs::path config = scratch.path() / "config";
    fs::create_directories(config / "Tamsquill");
    fs::create_directory(scratch.path() / "temp");
    c.put(config / "Tamsquill" / "Theme", scratch.path());
    StartedProgram program(QUORVANE_EXE, scratch.str(),
                           {{"XDG_CONFIG_HOME", config.string()}, {"TEMP", (scratch.path() / "temp").string()}});
    ASSERT_TRUE(program.Started());
    QImage picture;
    const auto drawn = [&] { return SchemeOf(picture = program.WindowPicture()) != Scheme::Undrawn; };
    ASSERT_TRUE(QTest::qWaitFor(drawn, testsupport::kStartPatienceMs))
        << (picture.isNull() ? "the window never showed" : "the window showed no scheme");
    EXPECT_EQ(SchemeOf(picture), c.scheme);
  }
}

}  // namespace
