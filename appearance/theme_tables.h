#pragma once
// The two colour schemes as data: for each component, in the order they are
// applied, its background and (for all but the window) its text colour.
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/gui/components.h"

struct ThemeStep {
  std::string_view component;           // a component of the main window; kWindowName is the window
  gui::TColor color;                    // background
  std::optional<gui::TColor> fontColor; // text; the window's own is never set
};

using ThemeTable = std::array<ThemeStep, 10>;

// The name under which a table addresses the main window itself.
inline constexpr std::string_view kWindowName = "Form1";

const ThemeTable& DarkThemeTable();
const ThemeTable& LightThemeTable();

// Applies the table step by step, each component's background before its text
// colour. resolve gives the control a step names.
void ApplyThemeTable(const ThemeTable& table, const std::function<gui::TControl&(std::string_view)>& resolve);
