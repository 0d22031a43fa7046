/*
 * Walks a layout once. It creates each control through the back end in tab order, with bounds
 * scaled from the design density, then the menu bar, its menus and their items in stored order.
 */
#include "platform/gui/form_builder.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace gui {

std::vector<std::unique_ptr<TComponent>> BuildComponents(const FormLayout& layout, int ppi, NativeControls& natives) {
  std::vector<std::unique_ptr<TComponent>> built;
  const auto keep = [&built](std::unique_ptr<TComponent> component) { built.push_back(std::move(component)); };
  std::vector<std::size_t> order(layout.controls.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The sort is stable, so controls with equal tabOrder keep their stored order: tabOrders 2, 0, 2
  // create indexes 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&layout](std::size_t a, std::size_t b) {
    return layout.controls[a].tabOrder < layout.controls[b].tabOrder;
  });

  for (std::size_t index : order) {
    const ControlLayout& control = layout.controls[index];
    // index is the control's place in the stored layout, not its creation position.
    PlacedControl placed{control, index, ScaleBounds(control.bounds, ppi, layout.designPPI)};
    switch (control.kind) {
      case ControlKind::Memo: {
        std::unique_ptr<TMemo> memo = natives.CreateMemo(placed);
        memo->SetText(std::string(control.text));
        // Flushed at once so the widget shows the first text as soon as it exists.
        memo->Flush();
        keep(std::move(memo));
        break;
      }
      case ControlKind::Edit: {
        std::unique_ptr<TEdit> edit = natives.CreateEdit(placed);
        edit->SetText(control.text);
        keep(std::move(edit));
        break;
      }
      case ControlKind::Button:
        keep(natives.CreateButton(placed));
        break;
      case ControlKind::CheckBox:
        // Check boxes size themselves to their caption in the window's font, as at design.
        placed.bounds.width = std::max(placed.bounds.width, natives.CheckBoxWidth(control.text));
        keep(natives.CreateCheckBox(placed));
        break;
    }
  }

  keep(std::make_unique<TMainMenu>(std::string(layout.menuName)));
  std::map<std::string_view, TMenuItem*> menus;
  for (std::size_t index = 0; index < layout.menu.size(); ++index) {
    const MenuItemLayout& item = layout.menu[index];
    if (item.parent.empty()) {
      std::unique_ptr<TMenuItem> menu = natives.CreateMenu({item, index});
      // The keys are views of the layout's names, and the layout outlives this local map.
      menus[item.name] = menu.get();
      keep(std::move(menu));
    } else {
      // at throws std::out_of_range when the parent names no top-level menu created earlier in the
      // list.
      keep(natives.CreateMenuItem({item, index}, *menus.at(item.parent)));
    }
  }
  return built;
}

}  // namespace gui
