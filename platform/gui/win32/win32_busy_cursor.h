#pragma once
// The wait cursor while a handler works (WidgetSet::BeginBusy, EndBusy): set at
// once, since no message is dispatched while the handler runs, and given again
// by the window to any WM_SETCURSOR it gets meanwhile (a modal loop that COM
// runs during a call, say).
#include <windows.h>

namespace gui::win32 {

void BeginBusyCursor();
// The cursor shown before the first BeginBusyCursor again, once every one has ended.
void EndBusyCursor() noexcept;

// Sets the wait cursor and gives true while one is shown; the window's answer to
// WM_SETCURSOR then.
bool KeepBusyCursor();

}  // namespace gui::win32
