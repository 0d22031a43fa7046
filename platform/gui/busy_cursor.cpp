#include "platform/gui/busy_cursor.h"

#include "platform/gui/widget_set.h"

namespace gui {

BusyCursor::BusyCursor() {
  Widgets().BeginBusy();
  shown_ = true;
}

void BusyCursor::End() noexcept {
  if (!shown_) return;
  shown_ = false;
  try {
    FlushMainForm();
  } catch (...) {
    // The handler's end writes the log box again and reports what failed.
  }
  Widgets().EndBusy();
}

}  // namespace gui
