#include "app/Unit1.h"
#include "platform/gui/widget_set.h"

void TForm1::ButtonClearClick(TObject* /*Sender*/) {
  if (gui::ConfirmYes("Очистить содержимое Memo?")) Memo1->Clear();
}
