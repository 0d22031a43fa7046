#pragma once
// The one walk over a stored layout that every back end's window is built by:
// controls in tab order (the order they are created in, which Qt and the Win32
// dialog manager both take as the tab order), each scaled to the screen, check
// boxes widened to their caption, the memo and the edit given their first text,
// the menu bar's menus before their items. A back end only creates and places
// its native controls.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gui/controls.h"
#include "platform/gui/layout.h"
#include "platform/gui/memo.h"

namespace gui {

// A control to create: its stored layout, its place in it, its scaled bounds.
struct PlacedControl {
  const ControlLayout& layout;
  std::size_t index;
  Bounds bounds;
};

// A menu of the bar or an item of one: its stored layout and its place in it.
struct PlacedMenuItem {
  const MenuItemLayout& layout;
  std::size_t index;
};

class NativeControls {
 public:
  virtual ~NativeControls() = default;
  // The width a check box's square and caption need in the window's font.
  virtual int CheckBoxWidth(std::string_view caption) = 0;
  virtual std::unique_ptr<TMemo> CreateMemo(const PlacedControl& control) = 0;
  virtual std::unique_ptr<TEdit> CreateEdit(const PlacedControl& control) = 0;
  virtual std::unique_ptr<TButton> CreateButton(const PlacedControl& control) = 0;
  virtual std::unique_ptr<TCheckBox> CreateCheckBox(const PlacedControl& control) = 0;
  // A menu of the menu bar, then an item of a menu made before.
  virtual std::unique_ptr<TMenuItem> CreateMenu(const PlacedMenuItem& menu) = 0;
  virtual std::unique_ptr<TMenuItem> CreateMenuItem(const PlacedMenuItem& item, TMenuItem& menu) = 0;
};

// Every component of the layout, created through NATIVES at the density PPI, in
// tab order, then the menu bar and its menus and items; the window adopts them.
std::vector<std::unique_ptr<TComponent>> BuildComponents(const FormLayout& layout, int ppi, NativeControls& natives);

}  // namespace gui
