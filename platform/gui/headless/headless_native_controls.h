#pragma once
// Creating the headless control of each component, as the shared layout walk asks.
//
// Implements: NativeControls for the headless controls, with a record of what was
// built: each control's name, scaled bounds, caption and the name a screen reader
// is given for it, each menu's and item's caption.
// Where it differs: a check box needs no width beyond its stored one.
#include <string>
#include <vector>

#include "platform/gui/form_builder.h"

namespace gui::headless {

struct BuiltControl {
  std::string name;
  Bounds bounds;       // empty for a menu or menu item
  std::string caption;
  std::string accessibleName;  // empty when the caption names it
};

class HeadlessNativeControls final : public NativeControls {
 public:
  explicit HeadlessNativeControls(std::vector<BuiltControl>& record) : record_(record) {}
  int CheckBoxWidth(std::string_view) override { return 0; }
  std::unique_ptr<TMemo> CreateMemo(const PlacedControl& control) override;
  std::unique_ptr<TEdit> CreateEdit(const PlacedControl& control) override;
  std::unique_ptr<TButton> CreateButton(const PlacedControl& control) override;
  std::unique_ptr<TCheckBox> CreateCheckBox(const PlacedControl& control) override;
  std::unique_ptr<TMenuItem> CreateMenu(const PlacedMenuItem& menu) override;
  std::unique_ptr<TMenuItem> CreateMenuItem(const PlacedMenuItem& item, TMenuItem& menu) override;

 private:
  template <class T>
  std::unique_ptr<T> Record(const PlacedControl& control, std::unique_ptr<T> component) {
    record_.push_back({std::string(control.layout.name), control.bounds, std::string(control.layout.text),
                       std::string(control.layout.accessibleName)});
    return component;
  }
  std::unique_ptr<TMenuItem> Record(const PlacedMenuItem& item);

  std::vector<BuiltControl>& record_;
};

}  // namespace gui::headless
