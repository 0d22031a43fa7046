#pragma once
// Window IDs of the Win32 window's controls and menu items, derived from each
// component's place in the stored layout. A program that drives the real window
// (the Windows tests) finds a control by its component name through these.
#include <cstddef>
#include <string_view>

#include "platform/gui/layout.h"

namespace gui::win32 {

// Above IDOK/IDCANCEL and the other IDs the dialog manager sends on its own.
inline constexpr int kFirstControlId = 1000;
inline constexpr int kFirstMenuItemId = 2000;

// The window class of the main window.
inline constexpr wchar_t kFormClassName[] = L"QuorvaneForm";

constexpr int ControlId(std::size_t layoutIndex) { return kFirstControlId + static_cast<int>(layoutIndex); }
constexpr int MenuItemId(std::size_t layoutIndex) { return kFirstMenuItemId + static_cast<int>(layoutIndex); }

// The ID of the control or menu item of that name; 0 when the layout has none.
constexpr int ControlIdOf(const FormLayout& layout, std::string_view name) {
  for (std::size_t i = 0; i < layout.controls.size(); ++i)
    if (layout.controls[i].name == name) return ControlId(i);
  return 0;
}
constexpr int MenuItemIdOf(const FormLayout& layout, std::string_view name) {
  for (std::size_t i = 0; i < layout.menu.size(); ++i)
    if (layout.menu[i].name == name) return MenuItemId(i);
  return 0;
}

}  // namespace gui::win32
