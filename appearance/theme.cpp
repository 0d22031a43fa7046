#include "app/main_window.h"
#include "appearance/theme_tables.h"
#include "appearance/theme_value.h"
#include "common/exception.h"
#include "platform/system/facility.h"
#include "platform/system/theme_store.h"

namespace {
// The window is coloured through Form1, the controls through the window whose
// method runs; in this program both are the same window.
void ApplyTo(TForm1& self, const ThemeTable& table) {
  ApplyThemeTable(table, [&self](std::string_view name) -> gui::TControl& {
    if (name == kWindowName) return (Form1 != nullptr ? *Form1 : self).Window();
    auto* control = self.Window().Find<gui::TControl>(name);
    if (control == nullptr) throw Exception("Компонент " + std::string(name) + " не найден в TForm1");
    return *control;
  });
}
}  // namespace

// Bound crosswise: the item "Тёмная тема" (MenuItem5) runs this one.
void TForm1::MenuItem4Click(TObject* /*Sender*/) {
  ApplyDarkTheme();
  SaveThemeSetting(true);
}

// Bound crosswise: the item "Светлая тема" (MenuItem4) runs this one.
void TForm1::MenuItem5Click(TObject* /*Sender*/) {
  ApplyLightTheme();
  SaveThemeSetting(false);
}

void TForm1::ApplyDarkTheme() { ApplyTo(*this, DarkThemeTable()); }
void TForm1::ApplyLightTheme() { ApplyTo(*this, LightThemeTable()); }

void TForm1::SaveThemeSetting(bool dark) { sys::Use<sys::ThemeStore>().Save(ThemeNumber(dark)); }

void TForm1::LoadThemeSetting() {
  if (IsDarkTheme(sys::Use<sys::ThemeStore>().Load()))
    ApplyDarkTheme();
  else
    ApplyLightTheme();
}
