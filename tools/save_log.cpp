#include "app/Unit1.h"
#include "common/exception.h"

// Placeholder until the save command lands.
void TForm1::Button2Click(TObject* /*Sender*/) { throw Exception("Сохранение ещё не готово"); }
