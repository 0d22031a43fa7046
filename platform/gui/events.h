#pragma once
// How an event reaches the program's handlers: to the handler's end, its appends
// then written to the widgets, and an error that escapes it shown in the default
// report. Every back end dispatches clicks through here.
#include <functional>
#include <string>
#include <string_view>

#include "platform/gui/controls.h"

namespace gui {

// Runs an event handler the way the platform does. No exception leaves this function.
void RunHandler(const std::function<void()>& handler);

// Runs the handler bound to a button or menu item as a user's click does.
void Click(TClickable& target);

// The text the default error report shows: a full stop added when there is none.
std::string ErrorReportText(std::string_view message);

}  // namespace gui
