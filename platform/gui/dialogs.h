#pragma once
// The simple message box and the confirmation dialog as the program calls them:
// the log box shows everything appended so far before a box covers the window.
#include <string_view>

namespace gui {

void ShowMessage(std::string_view text);
// True only for Yes.
bool ConfirmYes(std::string_view question);

}  // namespace gui
