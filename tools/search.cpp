#include "app/Unit1.h"
#include "common/exception.h"

// Placeholder until the search command lands.
void TForm1::ButtonSearchClick(TObject* /*Sender*/) { throw Exception("Поиск ещё не готов"); }
