#include "app/Unit1.h"

// Placeholder until the themes land.
void TForm1::MenuItem4Click(TObject* /*Sender*/) { ApplyDarkTheme(); SaveThemeSetting(true); }
void TForm1::MenuItem5Click(TObject* /*Sender*/) { ApplyLightTheme(); SaveThemeSetting(false); }
void TForm1::ApplyDarkTheme() {}
void TForm1::ApplyLightTheme() {}
void TForm1::SaveThemeSetting(bool /*dark*/) {}
void TForm1::LoadThemeSetting() { ApplyLightTheme(); }
