#include "platform/gui/busy_cursor.h"

#include "platform/gui/form.h"
#include "platform/gui/widget_set.h"

namespace gui {

BusyCursor::BusyCursor(TForm& window) : window_(window) {
  window_.Backend().BeginBusy();
  shown_ = true;
}

void BusyCursor::End() noexcept {
  if (!shown_) return;
  shown_ = false;
  try {
    window_.FlushMemos();
  } catch (...) {
    // The handler's end writes the log box again and reports what failed.
  }
  window_.Backend().EndBusy();
}

}  // namespace gui
