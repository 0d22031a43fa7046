#include "platform/gui/win32/win32_busy_cursor.h"

namespace gui::win32 {
namespace {

int depth = 0;
HCURSOR before = nullptr;

HCURSOR WaitCursor() { return LoadCursorW(nullptr, IDC_WAIT); }

}  // namespace

void BeginBusyCursor() {
  if (depth++ == 0) before = SetCursor(WaitCursor());
}

void EndBusyCursor() noexcept {
  if (depth == 0 || --depth > 0) return;
  // The pointer may have moved meanwhile: its next move sets whatever the
  // window under it shows.
  SetCursor(before);
}

bool KeepBusyCursor() {
  if (depth == 0) return false;
  SetCursor(WaitCursor());
  return true;
}

}  // namespace gui::win32
