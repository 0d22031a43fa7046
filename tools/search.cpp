#include <string>

#include "app/main_window.h"
#include "platform/gui/widget_set.h"
#include "tools/line_search.h"

void TForm1::ButtonSearchClick(TObject* /*Sender*/) {
  const std::string needle = FoldLatin(TrimBlanks(EditSearch->Text()));
  if (needle.empty()) {
    gui::ShowMessage("Введите текст для поиска");
    return;
  }
  const std::size_t matches = CountLinesContaining(Memo1->Log().Text(), needle);
  if (matches < 1)
    gui::ShowMessage("Совпадений не найдено");
  else
    gui::ShowMessage("Найдено совпадений: " + std::to_string(matches));
}
