// The real program started under each way a user sets the screen's scaling on
// X11: the X resource Xft.dpi, and Qt's QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS.
// Whichever way, the window's inner area comes out at design pixels × density / 120
// (ties to even), at its unscaled position, and a box's icon grows with its text.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/scratch_linux.h"
#include "tests/support/started_program.h"

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;
using testsupport::StartedProgram;

// The X resources of the test's display (where Qt reads Xft.dpi) set for a
// scope, and put back as they were.
class ScopedResources {
 public:
  explicit ScopedResources(const std::string& resources) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    atom_ = XInternAtom(display_, "RESOURCE_MANAGER", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), atom_, 0, 1 << 20, False, XA_STRING, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && type == XA_STRING)
      old_ = std::string(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    Set(resources);
  }
  ~ScopedResources() {
    if (display_ == nullptr) return;
    if (old_)
      Set(*old_);
    else
      XDeleteProperty(display_, DefaultRootWindow(display_), atom_);
    XCloseDisplay(display_);
  }
  ScopedResources(const ScopedResources&) = delete;
  ScopedResources& operator=(const ScopedResources&) = delete;

 private:
  void Set(const std::string& value) {
    XChangeProperty(display_, DefaultRootWindow(display_), atom_, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
    XSync(display_, False);
  }
  Display* display_;
  Atom atom_ = 0;
  std::optional<std::string> old_;
};

// The program in a folder of its own, in the dark theme: its client area is then
// dark up to the menu bar, which keeps its own light colours, so the inner
// area's height can be read off the picture.
struct DarkProgram {
  explicit DarkProgram(const testsupport::Environment& added) {
    fs::create_directories(scratch.path() / "config" / "Tamsquill");
    std::ofstream(scratch.path() / "config" / "Tamsquill" / "Theme") << "1\n";
    testsupport::Environment environment{{"XDG_CONFIG_HOME", (scratch.path() / "config").string()}};
    environment.insert(environment.end(), added.begin(), added.end());
    program.emplace(QUORVANE_EXE, scratch.str(), environment);
  }
  testsupport::ScratchFolder scratch{"quorvane-density"};
  std::optional<StartedProgram> program;
};

// The inner area's height: the rows from the window's bottom up that have the
// client area's colour at its left edge, where no control is.
int InnerHeight(const QImage& window) {
  const QRgb client = window.pixel(2, window.height() - 1);
  int rows = 0;
  while (rows < window.height() && window.pixel(2, window.height() - 1 - rows) == client) ++rows;
  return rows;
}

TEST(ScreenDensityStart, TheWindowComesOutAtTheDensitysSizeAndItsOwnPositionWhateverSetsIt) {
  struct Case {
    const char* what;
    int xftDpi;  // 0: no Xft.dpi, Qt's 96
    testsupport::Environment variables;
    int width;
    int height;
  };
  const Case cases[] = {
      {"nothing set", 0, {}, 937, 464},
      {"Xft.dpi 144", 144, {}, 1405, 696},
      {"Xft.dpi 192", 192, {}, 1874, 928},
      {"QT_SCALE_FACTOR 1.5", 0, {{"QT_SCALE_FACTOR", "1.5"}}, 1405, 696},
      {"QT_SCALE_FACTOR 1.25 on Xft.dpi 120", 120, {{"QT_SCALE_FACTOR", "1.25"}}, 1464, 725},
      {"QT_SCREEN_SCALE_FACTORS by the screen's name", 0, {{"QT_SCREEN_SCALE_FACTORS", "screen=2"}}, 1874, 928},
      {"QT_SCREEN_SCALE_FACTORS by place", 0, {{"QT_SCREEN_SCALE_FACTORS", "2"}}, 1874, 928},
      {"another screen's factor", 0, {{"QT_SCREEN_SCALE_FACTORS", "elsewhere=2"}}, 937, 464},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<ScopedResources> resources;
    if (c.xftDpi != 0) resources.emplace("Xft.dpi:\t" + std::to_string(c.xftDpi) + "\n");
    DarkProgram dark(c.variables);
    ASSERT_TRUE(dark.program->Started());
    ASSERT_TRUE(dark.program->WaitForWindow()) << "the window never showed";
    QImage picture;
    // Drawn once the light menu bar is at the top and the dark client area at the
    // bottom (a window not yet drawn is black throughout).
    ASSERT_TRUE(QTest::qWaitFor([&] {
      picture = dark.program->WindowPicture();
      return !picture.isNull() && qGray(picture.pixel(2, picture.height() - 1)) < 100 &&
             qGray(picture.pixel(2, 2)) > 150;
    }, testsupport::kStartPatienceMs));
    const QRect frame = dark.program->WindowRect();
    EXPECT_EQ(frame.topLeft(), QPoint(352, 32));
    EXPECT_EQ(frame.width(), c.width);
    EXPECT_EQ(InnerHeight(picture), c.height);
  }
}

// The width of the coloured (blue, red...) part of a box's left quarter: the mark
// of its icon, beside its text (black on grey); the buttons' blue focus ring lies
// further right.
int IconWidth(const QImage& picture) {
  int left = picture.width(), right = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width() / 4; ++x)
      if (QColor(picture.pixel(x, y)).hsvSaturation() > 80 && QColor(picture.pixel(x, y)).value() > 60) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return right - left + 1;
}

void Click(Display* display, const QPoint& at) {
  XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

TEST(ScreenDensityStart, TheConfirmationsIconGrowsWithItsText) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  int iconAt96 = 0;
  for (const int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    ScopedResources resources("Xft.dpi:\t" + std::to_string(dpi) + "\n");
    DarkProgram dark({});
    ASSERT_TRUE(dark.program->WaitForWindow()) << "the window never showed";
    // "Очистить", found from the window's bottom edge, where its inner area ends:
    // its middle is 221 design pixels above it and 940 from the left.
    const QRect frame = dark.program->WindowRect();
    const double f = dpi / 120.0;
    Click(display, {frame.left() + static_cast<int>(940 * f), frame.bottom() - static_cast<int>(221 * f)});
    QImage box;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(box = dark.program->WindowPicture("Confirmation")).isNull(); },
                                testsupport::kStartPatienceMs))
        << "no confirmation came up";
    QTest::qWait(300);  // drawn
    box = dark.program->WindowPicture("Confirmation");
    const int icon = IconWidth(box);
    if (dpi == 96) {
      iconAt96 = icon;
      EXPECT_GE(icon, 6) << "no icon found";
      EXPECT_LE(icon, 32);
    } else {
      EXPECT_GE(icon, 2 * iconAt96 - 3);
      EXPECT_LE(icon, 2 * iconAt96 + 3);
    }
  }
  XCloseDisplay(display);
}

}  // namespace
