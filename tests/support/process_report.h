#pragma once
// The headless window with only the process list ticked, and the lines the
// report shows under the list's header.
#include <string>
#include <vector>

#include "tests/support/headless_window_test.h"

namespace testsupport {

class ProcessReport : public HeadlessWindow {
 public:
  static constexpr const char* kHeader = "=== Активные процессы ===";

  // Opened as start-up opens it, handed this build's facilities but FAKES.
  template <class... Fakes>
  explicit ProcessReport(Fakes&... fakes) : HeadlessWindow(fakes...) {
    OpenWindow();
    TickOnly({.processes = true});
  }
  // The report's lines below the process list header.
  std::vector<std::string> SectionLines() const { return HeadlessWindow::SectionLines(kHeader); }
};

}  // namespace testsupport
