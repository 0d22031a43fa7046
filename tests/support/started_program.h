#pragma once
// The built program started as a user starts it, on the test's X display, with
// an environment of the test's choosing; its main window as the X server shows it.
#include <sys/types.h>

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "tests/support/spawn_linux.h"

struct _XDisplay;

namespace testsupport {

// Only a program that waits for something that never comes takes this long to
// show its window.
inline constexpr int kStartPatienceMs = 60000;

class StartedProgram {
 public:
  // Starts EXECUTABLE in FOLDER with the test's environment and ADDED on top,
  // and ARGUMENTS after the program's name.
  StartedProgram(const std::string& executable, const std::string& folder, const Environment& added,
                 const std::vector<std::string>& arguments = {});
  // Ends the program, however far it got.
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // The picture of the program's window of that caption (the main window's by
  // default) once it is on screen; a null image while it is not.
  QImage WindowPicture(const std::string& caption = kMainCaption);
  // Where that window is on the screen and its size, as the X server has them; a
  // null rectangle while it is not on screen.
  QRect WindowRect(const std::string& caption = kMainCaption);
  // Whether the main window came on screen within kStartPatienceMs.
  bool WaitForWindow();

  static constexpr const char* kMainCaption = "Quorvane 2.0";

 private:
  unsigned long FindWindow(const std::string& caption);

  pid_t pid_ = -1;
  _XDisplay* display_;
};

}  // namespace testsupport
