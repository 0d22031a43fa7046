#pragma once
// The user's hands on the X server: key presses and clicks sent through the XTest
// extension from a connection of their own, so the program receives them from the
// server exactly as it receives a keyboard's and a mouse's.
#include <QKeyEvent>
#include <QObject>
#include <initializer_list>

#include <X11/keysym.h>  // the XK_ names of the keys, macros only

class QWidget;
struct _XDisplay;

namespace testsupport {

// How long to wait for the program to react at most; only a broken program waits
// this long.
constexpr int kPatienceMs = 10000;

using KeySymbol = unsigned long;

class XUser : public QObject {
 public:
  XUser();
  ~XUser() override;
  XUser(const XUser&) = delete;
  XUser& operator=(const XUser&) = delete;

  // True when the display is there and has the XTest extension.
  bool Ready() const;

  // Gives the window the keyboard focus, as a window manager does when the user
  // clicks its title, and waits until Qt has made it the active window.
  bool Focus(QWidget* window);

  // Presses and releases a key with the modifiers held, and waits until the program
  // has received the release: whatever the key does has been done then.
  bool Press(KeySymbol key, std::initializer_list<KeySymbol> held = {});

  // Sends a key press and release without waiting: for keys that answer a modal box
  // from inside its own event loop. False when the keyboard has no such key.
  bool Send(KeySymbol key, std::initializer_list<KeySymbol> held = {});

  // Moves the pointer to the middle of the widget and clicks the left button; waits
  // until the program has received the button's release.
  bool Click(QWidget* widget);

 protected:
  // Notes the releases the program receives (kept here, away from Xlib's macros).
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->nativeScanCode() == awaitedKey_)
      keyReleased_ = true;
    else if (event->type() == QEvent::MouseButtonRelease)
      released_ = true;
    return false;
  }

 private:
  unsigned SendKey(KeySymbol key, std::initializer_list<KeySymbol> held);

  _XDisplay* display_;
  unsigned awaitedKey_ = 0;
  bool keyReleased_ = false;
  bool released_ = false;
};

}  // namespace testsupport
