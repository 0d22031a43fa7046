/*
 * Sends real key presses and clicks to the program through the X server's XTest extension, over a
 * connection of its own. Qt events come back through the application-wide event filter in the
 * header. Press arms awaitedKey_ and clears keyReleased_ before sending, then waits until the
 * filter sees a release with that keycode. Click clears released_ and waits for any mouse release.
 */
#include "tests/support/x_user.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Xlib's macros (None, KeyPress, Bool...) clash with Qt's names: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace testsupport {

XUser::XUser() : display_(XOpenDisplay(nullptr)) {
  // A failed request must not end the test program, as Xlib's default handler does.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // Filtering on qApp lets eventFilter see every event the application receives, whichever widget
  // it goes to.
  qApp->installEventFilter(this);
}

XUser::~XUser() {
  qApp->removeEventFilter(this);
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool XUser::Ready() const {
  int event = 0, error = 0, major = 0, minor = 0;
  return display_ != nullptr && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

bool XUser::Focus(QWidget* window) {
  if (!QTest::qWaitForWindowExposed(window, kPatienceMs)) return false;
  XSetInputFocus(display_, static_cast<Window>(window->winId()), RevertToParent, CurrentTime);
  XSync(display_, False);
  return QTest::qWaitFor([window] { return window->isActiveWindow(); }, kPatienceMs);
}

unsigned XUser::SendKey(KeySymbol key, std::initializer_list<KeySymbol> held) {
  const KeyCode code = XKeysymToKeycode(display_, key);
  // Keycode 0 means no key on this keyboard maps to the symbol, so nothing is sent and Send and
  // Press return false.
  if (code == 0) return 0;
  for (const KeySymbol modifier : held) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, modifier), True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  // Modifiers are released in reverse, so held {Shift, Control} lets go of Control first.
  for (auto modifier = held.end(); modifier != held.begin();)
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *--modifier), False, CurrentTime);
  XSync(display_, False);
  return code;
}

bool XUser::Send(KeySymbol key, std::initializer_list<KeySymbol> held) { return SendKey(key, held) != 0; }

bool XUser::Press(KeySymbol key, std::initializer_list<KeySymbol> held) {
  // Set before sending, so a release that arrives during the wait is matched by its scan code,
  // which under X is the keycode.
  awaitedKey_ = XKeysymToKeycode(display_, key);
  keyReleased_ = false;
  return SendKey(key, held) != 0 && QTest::qWaitFor([this] { return keyReleased_; }, kPatienceMs);
}

bool XUser::Click(QWidget* widget) {
  const QPoint at = widget->mapToGlobal(widget->rect().center());
  // Any mouse button release sets this, not only one over this widget.
  released_ = false;
  XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
  return QTest::qWaitFor([this] { return released_; }, kPatienceMs);
}

}  // namespace testsupport
