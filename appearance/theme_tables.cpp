/*
 * Holds the dark and light colour tables as constants and applies either one to a window's
 * controls. Each step names a ThemedControls field by member pointer. ApplyTheme looks that
 * control up in the structure it is given, sets its background, and then sets its text colour when
 * the step has one.
 */
#include "appearance/theme_tables.h"

namespace {
using gui::clBtnFace;

constexpr gui::TColor kVeryDarkGrey = 0x1E1E1E;
constexpr gui::TColor kDarkGrey = 0x323232;
constexpr gui::TColor kGrey = 0x3C3C3C;
constexpr gui::TColor kLightGrey = 0xC8C8C8;
constexpr gui::TColor kGreen = 0x00FF00;
constexpr gui::TColor kWhite = 0xFFFFFF;
constexpr gui::TColor kBlack = 0x000000;

// The window's step has no text colour, so switching themes leaves the window's own font colour as
// it was.
constexpr ThemeTable kDark{{
    {&ThemedControls::Memo1, kVeryDarkGrey, kGreen},
    {&ThemedControls::EditSearch, kDarkGrey, kLightGrey},
    {&ThemedControls::Form1, kDarkGrey, std::nullopt},
    {&ThemedControls::Button1, kGrey, kLightGrey},
    {&ThemedControls::Button2, kGrey, kLightGrey},
    {&ThemedControls::ButtonClear, kGrey, kLightGrey},
    {&ThemedControls::ButtonSearch, kGrey, kLightGrey},
    {&ThemedControls::CheckBox1, kDarkGrey, kLightGrey},
    {&ThemedControls::CheckBox2, kDarkGrey, kLightGrey},
    {&ThemedControls::CheckBox3, kDarkGrey, kLightGrey},
}};

// Plain white and black for the memo and the edit, not the system's window colours.
constexpr ThemeTable kLight{{
    {&ThemedControls::Memo1, kWhite, kBlack},
    {&ThemedControls::EditSearch, kWhite, kBlack},
    {&ThemedControls::Form1, clBtnFace, std::nullopt},
    {&ThemedControls::Button1, clBtnFace, kBlack},
    {&ThemedControls::Button2, clBtnFace, kBlack},
    {&ThemedControls::ButtonClear, clBtnFace, kBlack},
    {&ThemedControls::ButtonSearch, clBtnFace, kBlack},
    {&ThemedControls::CheckBox1, clBtnFace, kBlack},
    {&ThemedControls::CheckBox2, clBtnFace, kBlack},
    {&ThemedControls::CheckBox3, clBtnFace, kBlack},
}};
}  // namespace

const ThemeTable& DarkThemeTable() { return kDark; }
const ThemeTable& LightThemeTable() { return kLight; }

void ApplyTheme(const ThemeTable& table, const ThemedControls& controls) {
  for (const ThemeStep& step : table) {
    // Each of the ten pointers in CONTROLS must point to a live control, because the step's
    // pointer is dereferenced without a check.
    gui::TControl& control = *(controls.*step.control);
    control.SetColor(step.color);
    if (step.fontColor) control.SetFontColor(*step.fontColor);
  }
}
