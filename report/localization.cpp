#include "report/sections.h"

void AppendLocalizationSection(sys::LocaleInfo& source, gui::TStrings& lines) {
  // Both names are asked for before either line is written.
  const sys::LocaleNames names = source.Query();
  lines.Add("Язык: " + names.language);
  lines.Add("Страна: " + names.country);
}
