/*
 * Dispatches a click to its bound handler and builds the default error report's text.
 */
#include "platform/gui/events.h"

namespace gui {

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  // An empty message becomes "."; "Disk full" becomes "Disk full.".
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

void Click(TClickable& target) {
  if (target.OnClick) target.OnClick();
}

}  // namespace gui
