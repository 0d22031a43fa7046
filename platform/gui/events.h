#pragma once
// How a click reaches the program: the back ends dispatch every click of a button
// or a menu item through here, to the handler the window bound (TForm::BindClick,
// which runs it through the window's RunHandler).
#include <string>
#include <string_view>

#include "platform/gui/controls.h"

namespace gui {

// Runs the handler bound to a button or menu item as a user's click does.
void Click(TClickable& target);

// The text the default error report shows: a full stop added when there is none.
std::string ErrorReportText(std::string_view message);

}  // namespace gui
