#pragma once
// How a test answers a modal box the program shows; the same in every window driver.

namespace testsupport {

enum class Answer {
  Ok,        // the OK button
  Yes,       // the Yes button
  No,        // the No button
  Enter,     // the Enter key on whatever has the focus
  Escape,    // the Escape key
  CloseBox,  // the close box of the title bar
};

}  // namespace testsupport
