/*
 * Empties the log only after the user answers yes to the clear question.
 */
#include "app/main_window.h"
#include "platform/gui/widget_set.h"

void TForm1::ButtonClearClick(TObject* /*Sender*/) {
  if (gui::ConfirmYes("Очистить содержимое Memo?")) Memo1->Clear();
}
