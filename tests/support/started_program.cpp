/*
 * Starts the built program with posix_spawn and finds its windows through Xlib on a display
 * connection of the object's own. The constructor opens the display and spawns the program, with
 * standard input and output on /dev/null. FindWindow picks a child of the root window whose
 * _NET_WM_PID equals the child's pid, which is viewable, and whose _NET_WM_NAME equals the
 * caption. WindowRect and WindowPicture both look the window up through FindWindow, and
 * WaitForWindow polls WindowPicture. The destructor kills and reaps the child, then closes the
 * display.
 */
#include "tests/support/started_program.h"

#include <QTest>

// Xlib's macros (None, Bool...) clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {
namespace {

// One property of a window as bytes; empty when it has none.
std::string Property(Display* display, Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string value;
  // At most 1024 items are read from offset 0; a missing property or a failed call leaves the
  // value empty.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit items over as longs.
    const std::size_t itemSize = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    // For format 8 this is count bytes; for format 32 each item takes sizeof(long), so a one-item
    // _NET_WM_PID on 64-bit Linux gives 8 bytes.
    value.assign(reinterpret_cast<const char*>(data), count * itemSize);
  }
  if (data != nullptr) XFree(data);
  return value;
}

}  // namespace

StartedProgram::StartedProgram(const std::string& executable, const std::string& folder, const Environment& added,
                               const std::vector<std::string>& arguments)
    : display_(XOpenDisplay(nullptr)) {
  // A window that goes while it is looked at must not end the test program, as
  // Xlib's default handler would.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // Both arrays must outlive posix_spawn, since argv and envp point into their strings.
  CStringArray environment = ProgramEnvironment(added);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard error is not redirected, so the program's errors reach the test's own output.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words{executable};
  words.insert(words.end(), arguments.begin(), arguments.end());
  CStringArray argv(std::move(words));
  pid_t child = 0;
  // On failure pid_ stays -1: Started() is false and the destructor sends no signal.
  if (posix_spawn(&child, executable.c_str(), &actions, nullptr, argv.get(), environment.get()) == 0) pid_ = child;
  posix_spawn_file_actions_destroy(&actions);
}

StartedProgram::~StartedProgram() {
  if (pid_ > 0) {
    // waitpid after the kill reaps the child, so no zombie outlives the object.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (display_ != nullptr) XCloseDisplay(display_);
}

unsigned long StartedProgram::FindWindow(const std::string& caption) {
  if (display_ == nullptr) return 0;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  // Only the root's direct children are looked at, not windows deeper down.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    const std::string pid = Property(display_, children[i], "_NET_WM_PID");
    // The pid is read as a native long; a window without the property, or of another process, is
    // skipped.
    if (pid.size() < sizeof(long) || *reinterpret_cast<const long*>(pid.data()) != pid_) continue;
    XWindowAttributes attributes;
    // An unmapped window counts as absent, so the lookup gives 0 for it.
    if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (Property(display_, children[i], "_NET_WM_NAME") == caption) found = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool StartedProgram::WaitForWindow() {
  // QTest::qWaitFor processes events between tries and gives up after kStartPatienceMs.
  return QTest::qWaitFor([this] { return !WindowPicture().isNull(); }, kStartPatienceMs);
}

QRect StartedProgram::WindowRect(const std::string& caption) {
  const Window window = FindWindow(caption);
  XWindowAttributes attributes;
  if (window == 0 || !XGetWindowAttributes(display_, window, &attributes)) return {};
  Window child = 0;
  int x = 0, y = 0;
  // The window's origin is translated to root coordinates, so the rectangle is its place on
  // screen, not within its parent.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return QRect(x, y, attributes.width, attributes.height);
}

QImage StartedProgram::WindowPicture(const std::string& caption) {
  const Window window = FindWindow(caption);
  if (window == 0) return {};
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return {};
  XImage* shot = XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (shot == nullptr) return {};
  QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x) {
      // Each channel is masked and shifted down by 16, 8 or 0: pixel 0x00FF8040 with masks
      // 0xFF0000, 0xFF00 and 0xFF gives red 255, green 128, blue 64.
      const unsigned long pixel = XGetPixel(shot, x, y);
      picture.setPixel(x, y,
                       qRgb((pixel & shot->red_mask) >> 16, (pixel & shot->green_mask) >> 8, pixel & shot->blue_mask));
    }
  XDestroyImage(shot);
  return picture;
}

}  // namespace testsupport
