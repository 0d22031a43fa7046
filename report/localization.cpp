#include "report/sections.h"

void AddLocalizationInfo(sys::LocaleInfo& source, LineSink& lines) {
  // Both names are asked for before either line is written.
  const sys::LocaleNames names = source.Query();
  lines.Add("Язык: " + names.language);
  lines.Add("Страна: " + names.country);
}
