/*
 * Keeps the installed back end and the main form in two file-level pointers; Widgets()
 * dereferences the first, so InstallWidgets must come first.
 */
#include "platform/gui/widget_set.h"

namespace gui {
namespace {
WidgetSet* installed = nullptr;
TForm* mainForm = nullptr;
}  // namespace

WidgetSet& Widgets() { return *installed; }

WidgetSet* InstallWidgets(WidgetSet* widgets) {
  WidgetSet* previous = installed;
  installed = widgets;
  return previous;
}

void SetMainForm(TForm* form) { mainForm = form; }
TForm* MainForm() { return mainForm; }

void FlushMainForm() {
  if (mainForm != nullptr) mainForm->FlushMemos();
}

}  // namespace gui
