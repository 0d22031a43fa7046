#pragma once
// Creating the Win32 control of each component, as the shared layout walk asks.
//
// Implements: NativeControls on the main window: each control created in the
// order the walk gives (the tab order: the dialog manager's tab order is the
// z-order), with the window ID of its place in the layout (control_ids.h), the
// window's font and its scaled bounds, and its name for screen readers
// (win32_accessible_names.h); menus and their items in the menu bar.
// Where it differs: the log box and the search box take text of any length (an
// edit control's default limit would cut a long report or paste without a word);
// push buttons are owner-drawn; a check box is measured in the window's font.
#include <windows.h>

#include <vector>

#include "platform/gui/form_builder.h"
#include "platform/gui/win32/win32_accessible_names.h"
#include "platform/gui/win32/win32_controls.h"

namespace gui::win32 {

class Win32NativeControls final : public NativeControls {
 public:
  // The controls and items made are also listed in CONTROLS and MENU_ITEMS, for
  // the window to route its messages to.
  Win32NativeControls(HWND window, HMENU menuBar, HFONT font, AccessibleNames& names,
                      std::vector<Win32Control*>& controls, std::vector<Win32MenuItem*>& menuItems)
      : window_(window), menuBar_(menuBar), font_(font), names_(names), controls_(controls), menuItems_(menuItems) {}

  int CheckBoxWidth(std::string_view caption) override;
  std::unique_ptr<TMemo> CreateMemo(const PlacedControl& control) override;
  std::unique_ptr<TEdit> CreateEdit(const PlacedControl& control) override;
  std::unique_ptr<TButton> CreateButton(const PlacedControl& control) override;
  std::unique_ptr<TCheckBox> CreateCheckBox(const PlacedControl& control) override;
  std::unique_ptr<TMenuItem> CreateMenu(const PlacedMenuItem& menu) override;
  std::unique_ptr<TMenuItem> CreateMenuItem(const PlacedMenuItem& item, TMenuItem& menu) override;

 private:
  HWND Create(const PlacedControl& control);
  template <class T>
  std::unique_ptr<T> Keep(std::unique_ptr<T> control) {
    controls_.push_back(control.get());
    return control;
  }
  std::unique_ptr<TMenuItem> Item(const PlacedMenuItem& item, HMENU popup);

  HWND window_;
  HMENU menuBar_;
  HFONT font_;
  AccessibleNames& names_;
  std::vector<Win32Control*>& controls_;
  std::vector<Win32MenuItem*>& menuItems_;
};

}  // namespace gui::win32
