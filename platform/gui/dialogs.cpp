/*
 * Both boxes call FlushMainForm first, then hand the text to the widget set's own box.
 */
#include "platform/gui/dialogs.h"

#include "platform/gui/widget_set.h"

namespace gui {

void ShowMessage(std::string_view text) {
  FlushMainForm();
  Widgets().ShowMessage(text);
}

bool ConfirmYes(std::string_view question) {
  FlushMainForm();
  return Widgets().Confirm(question);
}

}  // namespace gui
