#pragma once
// The two colour schemes as data: for each control of the window, in the order
// they are applied, its background and (for all but the window) its text colour;
// and what the stored theme choice means.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/gui/controls.h"

// The controls a theme colours, named as in the window.
struct ThemedControls {
  gui::TControl* Memo1;
  gui::TControl* EditSearch;
  gui::TControl* Form1;  // the window itself
  gui::TControl* Button1;
  gui::TControl* Button2;
  gui::TControl* ButtonClear;
  gui::TControl* ButtonSearch;
  gui::TControl* CheckBox1;
  gui::TControl* CheckBox2;
  gui::TControl* CheckBox3;
};

struct ThemeStep {
  gui::TControl* ThemedControls::*control;
  gui::TColor color;                     // background
  std::optional<gui::TColor> fontColor;  // text; the window's own is never set
};

using ThemeTable = std::array<ThemeStep, 10>;

const ThemeTable& DarkThemeTable();
const ThemeTable& LightThemeTable();

// Applies the table step by step, each control's background before its text colour.
void ApplyTheme(const ThemeTable& table, const ThemedControls& controls);

// The stored number; empty (nullopt) when nothing could be read.
using StoredTheme = std::optional<std::uint32_t>;

// True only for a stored 1. Any failure or other number: light.
inline bool IsDarkTheme(const StoredTheme& stored) { return stored == 1u; }

// The number stored for a choice: 1 for dark, 0 for light.
inline std::uint32_t ThemeNumber(bool dark) { return dark ? 1 : 0; }
