// The busy cursor over the real window while the report waits for its listing
// command, read from the X server as a user sees it (XFixes, through a
// connection of the test's own), and the arrow again afterwards.
#include <QCursor>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/qt_window_test.h"
#include "tests/support/fake_ps.h"
#include "tests/support/x_user.h"
#include "tests/support/scratch_linux.h"

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedVariable;
using testsupport::ScratchFolder;

// What the server shows: the image (an animated cursor shows as one blank pixel)
// and the name the cursor theme gave it.
struct CursorImage {
  int width = 0, height = 0, xhot = 0, yhot = 0;
  std::vector<unsigned long> pixels;
  std::string name;
  bool operator==(const CursorImage&) const = default;
};

void PrintTo(const CursorImage& image, std::ostream* out) {
  *out << "\"" << image.name << "\" " << image.width << "x" << image.height << " hot spot " << image.xhot << ","
       << image.yhot;
}

// The pointer and the cursor the server shows for it.
class ScreenCursor {
 public:
  ScreenCursor() : display_(XOpenDisplay(nullptr)) {}
  ~ScreenCursor() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  ScreenCursor(const ScreenCursor&) = delete;
  ScreenCursor& operator=(const ScreenCursor&) = delete;

  bool Ready() const {
    int event = 0, error = 0;
    return display_ != nullptr && XFixesQueryExtension(display_, &event, &error);
  }
  void MoveTo(const QPoint& at) {
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XSync(display_, False);
  }
  CursorImage Shown() {
    CursorImage shown;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display_)) {
      shown = {image->width, image->height, image->xhot, image->yhot,
               std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height),
               image->name != nullptr ? image->name : ""};
      XFree(image);
    }
    return shown;
  }
  // The cursor shown once WANTED says it is the one, or whatever it is when that
  // does not come; BETWEEN runs between looks.
  CursorImage WaitFor(const std::function<bool(const CursorImage&)>& wanted, const std::function<void()>& between) {
    CursorImage shown;
    for (int waited = 0; waited < testsupport::kPatienceMs; waited += 10) {
      if (wanted(shown = Shown())) break;
      between();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return shown;
  }

 private:
  Display* display_;
};

// How a Qt cursor looks on this display: shown by a window of the test's own
// under the pointer.
CursorImage LookOf(ScreenCursor& screen, const QCursor& cursor) {
  QWidget probe;
  probe.setCursor(cursor);
  probe.setGeometry(1200, 600, 100, 100);
  probe.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&probe, testsupport::kPatienceMs));
  // The window is on screen with its cursor: the pointer over it shows that.
  screen.MoveTo(probe.mapToGlobal(probe.rect().center()));
  return screen.Shown();
}

bool WaitForFile(const fs::path& path) {
  for (int waited = 0; waited < testsupport::kPatienceMs * 6; waited += 10) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class BusyCursorOnScreen : public testsupport::QtWindowTest {
 protected:
  testsupport::XUser user_;
  ScreenCursor screen_;
  ScratchFolder temp_{"quorvane-temp"};
  ScopedVariable useTemp_{"TEMP", temp_.str()};
};

TEST_F(BusyCursorOnScreen, ShowsOverTheWindowWhilePsRunsAndTheArrowAfter) {
  ASSERT_TRUE(user_.Ready()) << "no X display with the XTest extension";
  ASSERT_TRUE(screen_.Ready()) << "no XFixes extension";
  const CursorImage busy = LookOf(screen_, QCursor(Qt::WaitCursor));
  const CursorImage arrow = LookOf(screen_, QCursor(Qt::ArrowCursor));
  ASSERT_NE(busy, arrow);

  ScratchFolder hold("quorvane-hold");
  testsupport::FakePs ps(5);
  ScopedVariable holdPs("QUORVANE_FAKE_PS_HOLD", hold.str());
  SetChecked("CheckBox2", true);
  QWidget* button = Widget<QWidget>("Button1");
  screen_.MoveTo(button->mapToGlobal(button->rect().center()));
  QApplication::processEvents();
  ASSERT_EQ(screen_.Shown(), arrow);

  // While ps is held the program waits inside the click's handler: what the
  // server shows then is what the handler asked for before starting ps. The wait
  // cursor is animated: the server names it while it shows its first look, and
  // may show a later frame of it, unnamed, once a busy machine lets it move on.
  // Either way it is no longer the arrow.
  std::optional<CursorImage> during;
  std::thread watcher([&] {
    if (WaitForFile(hold.path() / "running"))
      during = screen_.WaitFor([&](const CursorImage& shown) { return shown != arrow; }, [] {});
    std::ofstream(hold.path() / "go").close();
  });
  const bool clicked = user_.Click(button);
  watcher.join();
  ASSERT_TRUE(clicked);
  ASSERT_TRUE(during.has_value()) << "ps never ran";
  EXPECT_NE(*during, arrow) << "the cursor stayed the arrow while the report was made";
  if (!during->name.empty()) {
    EXPECT_EQ(*during, busy);
  }
  EXPECT_EQ(SectionLines("=== Активные процессы ==="), testsupport::PsTable(5));
  const auto isArrow = [&](const CursorImage& shown) { return shown == arrow; };
  EXPECT_EQ(screen_.WaitFor(isArrow, [] { QApplication::processEvents(); }), arrow);
}

}  // namespace
