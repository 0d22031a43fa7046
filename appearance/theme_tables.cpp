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

constexpr ThemeTable kDark{{
    {"Memo1", kVeryDarkGrey, kGreen},
    {"EditSearch", kDarkGrey, kLightGrey},
    {kWindowName, kDarkGrey, std::nullopt},
    {"Button1", kGrey, kLightGrey},
    {"Button2", kGrey, kLightGrey},
    {"ButtonClear", kGrey, kLightGrey},
    {"ButtonSearch", kGrey, kLightGrey},
    {"CheckBox1", kDarkGrey, kLightGrey},
    {"CheckBox2", kDarkGrey, kLightGrey},
    {"CheckBox3", kDarkGrey, kLightGrey},
}};

// Plain white and black for the memo and the edit, not the system's window colours.
constexpr ThemeTable kLight{{
    {"Memo1", kWhite, kBlack},
    {"EditSearch", kWhite, kBlack},
    {kWindowName, clBtnFace, std::nullopt},
    {"Button1", clBtnFace, kBlack},
    {"Button2", clBtnFace, kBlack},
    {"ButtonClear", clBtnFace, kBlack},
    {"ButtonSearch", clBtnFace, kBlack},
    {"CheckBox1", clBtnFace, kBlack},
    {"CheckBox2", clBtnFace, kBlack},
    {"CheckBox3", clBtnFace, kBlack},
}};
}  // namespace

const ThemeTable& DarkThemeTable() { return kDark; }
const ThemeTable& LightThemeTable() { return kLight; }

void ApplyThemeTable(const ThemeTable& table, const std::function<gui::TControl&(std::string_view)>& resolve) {
  for (const ThemeStep& step : table) {
    gui::TControl& control = resolve(step.component);
    control.SetColor(step.color);
    if (step.fontColor) control.SetFontColor(*step.fontColor);
  }
}
