#include "app/Unit1.h"

// Placeholder until the services list lands.
void TForm1::AddServiceList() { Memo1->Lines.Add("Ошибка получения списка служб: не готово"); }
