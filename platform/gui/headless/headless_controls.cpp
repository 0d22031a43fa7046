/*
 * A headless memo whose base owns the widget while widget_ points at it. UserTypes rewrites the
 * widget's text, then calls WidgetEdited so the memo counts the change as the user's.
 */
#include "platform/gui/headless/headless_controls.h"

namespace gui::headless {

HeadlessMemo::HeadlessMemo(std::string name) : HeadlessMemo(std::move(name), new HeadlessMemoWidget) {}

HeadlessMemo::HeadlessMemo(std::string name, HeadlessMemoWidget* widget)
    : TMemo(std::move(name), std::unique_ptr<MemoWidget>(widget)), widget_(widget) {}

void HeadlessMemo::UserTypes(std::string text) {
  widget_->text = std::move(text);
  WidgetEdited();
}

}  // namespace gui::headless
