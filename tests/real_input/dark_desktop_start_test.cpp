// The real program started on a desktop set to a dark style, which hands Qt a
// dark palette through the GTK platform theme: both of the program's themes look
// exactly as they do on a light desktop, so the light one keeps its light face
// behind its black captions.
#include <gtest/gtest.h>

#include <QColor>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>

#include "common/contrast.h"
#include "tests/support/command_run_linux.h"
#include "tests/support/scratch_linux.h"
#include "tests/support/started_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Environment;
using testsupport::StartedProgram;

double Contrast(QRgb a, QRgb b) {
  return ContrastRatio({qRed(a), qGreen(a), qBlue(a)}, {qRed(b), qGreen(b), qBlue(b)});
}

struct Desktop {
  const char* what;
  Environment environment;
  const char* gtkSettings;  // ~/.config/gtk-3.0/settings.ini, when set
};

// What the desktop puts in the environment of a program it starts, and its GTK
// settings; the program's theme file lives in the same settings folder.
struct DesktopHome {
  DesktopHome(const Desktop& desktop, bool darkTheme) {
    const fs::path config = scratch.path() / "config";
    fs::create_directories(config / "Tamsquill");
    fs::create_directories(scratch.path() / "temp");
    if (darkTheme) std::ofstream(config / "Tamsquill" / "Theme") << "1\n";
    if (desktop.gtkSettings != nullptr) {
      fs::create_directories(config / "gtk-3.0");
      std::ofstream(config / "gtk-3.0" / "settings.ini") << desktop.gtkSettings;
    }
    environment = desktop.environment;
    environment.push_back({"XDG_CONFIG_HOME", config.string()});
    environment.push_back({"TEMP", (scratch.path() / "temp").string()});
  }
  testsupport::ScratchFolder scratch{"quorvane-desktop"};
  Environment environment;
};

QImage WindowAsShown(const Environment& environment, const std::string& folder) {
  StartedProgram program(QUORVANE_EXE, folder, environment);
  EXPECT_TRUE(program.Started());
  if (!program.WaitForWindow()) return {};
  // Once drawn, the window holds still: the same picture twice in a row, and not
  // of one colour, as a window mapped but not yet painted is.
  const auto painted = [](const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) != picture.pixel(0, 0)) return true;
    return false;
  };
  QImage previous = program.WindowPicture(), current;
  const bool still = QTest::qWaitFor([&] {
    current = program.WindowPicture();
    const bool same = current == previous && painted(current);
    previous = current;
    return same;
  }, 10000);
  EXPECT_TRUE(still) << "the window kept changing";
  return current;
}

// The colour most pixels of the picture's bottom row have: the window's face.
QRgb FaceOf(const QImage& picture) {
  std::map<QRgb, int> counts;
  for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, picture.height() - 1) & 0xFFFFFF];
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

TEST(DarkDesktop, BothThemesLookAsOnALightDesktop) {
  const std::vector<Desktop> desktops = {
      {"GNOME with Adwaita dark",
       {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"GTK_THEME", "Adwaita:dark"}, {"QT_QPA_PLATFORMTHEME", "gtk3"}},
       nullptr},
      {"XFCE preferring dark", {{"XDG_CURRENT_DESKTOP", "XFCE"}}, "[Settings]\ngtk-application-prefer-dark-theme=1\n"},
  };
  for (const bool darkTheme : {false, true}) {
    SCOPED_TRACE(darkTheme ? "dark theme" : "light theme");
    const DesktopHome lightDesktop({"a light desktop", {}, nullptr}, darkTheme);
    const QImage expected = WindowAsShown(lightDesktop.environment, lightDesktop.scratch.str());
    ASSERT_FALSE(expected.isNull()) << "the window never showed";
    if (!darkTheme) {
      // Black captions on the light face.
      const QRgb face = FaceOf(expected);
      EXPECT_GE(Contrast(face, qRgb(0, 0, 0)), 4.5) << QColor(face).name().toStdString();
    }
    for (const Desktop& desktop : desktops) {
      SCOPED_TRACE(desktop.what);
      const DesktopHome home(desktop, darkTheme);
      {
        // The dark style really reaches Qt: a program without a palette of its
        // own gets a dark button face with light text.
        std::list<testsupport::ScopedVariable> set;
        for (const auto& [name, value] : home.environment) set.emplace_back(name.c_str(), value);
        // The desktop's theme plug-in keeps GLib allocations to the end of the probe,
        // which is no memory of ours: a sanitizer build of the probe must not fail on them.
        set.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
        const testsupport::CommandResult told = testsupport::RunCommand({QUORVANE_TOOL_print_desktop_palette}, {});
        ASSERT_EQ(told.exitCode, 0) << told.error;
        const QString output = QString::fromStdString(told.output);
        const QStringList colours = output.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(colours.size(), 2) << told.output;
        EXPECT_LT(QColor(colours[0]).lightness(), 128) << "the desktop's face: " << told.output;
        EXPECT_GT(QColor(colours[1]).lightness(), 128) << "the desktop's text: " << told.output;
      }
      const QImage shown = WindowAsShown(home.environment, home.scratch.str());
      ASSERT_FALSE(shown.isNull()) << "the window never showed";
      ASSERT_EQ(shown.size(), expected.size());
      int differing = 0;
      QPoint first;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (shown.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) first = {x, y};
      EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << "): "
                              << QColor(shown.pixel(first)).name().toStdString() << " where a light desktop shows "
                              << QColor(expected.pixel(first)).name().toStdString()
                              << "; the face " << QColor(FaceOf(shown)).name().toStdString();
    }
  }
}

}  // namespace
