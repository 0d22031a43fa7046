/*
 * Each Create call builds a headless component named after its layout entry and appends a record
 * entry before returning it, so the record follows creation order.
 */
#include "platform/gui/headless/headless_native_controls.h"

#include "platform/gui/headless/headless_controls.h"

namespace gui::headless {

std::unique_ptr<TMemo> HeadlessNativeControls::CreateMemo(const PlacedControl& control) {
  // A plain TMemo over a headless widget, not a HeadlessMemo.
  return Record(control, std::make_unique<TMemo>(std::string(control.layout.name), std::make_unique<HeadlessMemoWidget>()));
}

std::unique_ptr<TEdit> HeadlessNativeControls::CreateEdit(const PlacedControl& control) {
  return Record(control, std::make_unique<HeadlessEdit>(std::string(control.layout.name)));
}

std::unique_ptr<TButton> HeadlessNativeControls::CreateButton(const PlacedControl& control) {
  return Record(control, std::make_unique<HeadlessButton>(std::string(control.layout.name)));
}

std::unique_ptr<TCheckBox> HeadlessNativeControls::CreateCheckBox(const PlacedControl& control) {
  return Record(control, std::make_unique<HeadlessCheckBox>(std::string(control.layout.name)));
}

std::unique_ptr<TMenuItem> HeadlessNativeControls::CreateMenu(const PlacedMenuItem& menu) { return Record(menu); }

// The parent menu is ignored; an item is recorded just like a menu.
std::unique_ptr<TMenuItem> HeadlessNativeControls::CreateMenuItem(const PlacedMenuItem& item, TMenuItem&) {
  return Record(item);
}

std::unique_ptr<TMenuItem> HeadlessNativeControls::Record(const PlacedMenuItem& item) {
  // Menu entries keep default bounds and an empty screen-reader name. Their caption is the
  // layout's caption, where controls use their text.
  record_.push_back({std::string(item.layout.name), {}, std::string(item.layout.caption), {}});
  return std::make_unique<HeadlessMenuItem>(std::string(item.layout.name));
}

}  // namespace gui::headless
