#include "app/Unit1.h"

// Placeholder until the process list lands.
void TForm1::AddProcessList() { Memo1->Lines.Add("Ошибка запуска ps"); }
