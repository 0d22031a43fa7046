#include "app/Unit1.h"
#include "platform/system/facility.h"
#include "platform/system/locale_names.h"

void TForm1::AddLocalizationInfo() {
  // Both names are asked for before either line is written.
  const sys::LocaleNames names = sys::Use<sys::LocaleInfo>().Query();
  Memo1->Lines.Add("Язык: " + names.language);
  Memo1->Lines.Add("Страна: " + names.country);
}
