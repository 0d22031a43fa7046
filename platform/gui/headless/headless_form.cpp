/*
 * Builds the window through the shared layout walk, recording each control into built_, and
 * answers the tests' questions about that record by name.
 */
#include "platform/gui/headless/headless_form.h"

namespace gui::headless {

HeadlessForm::HeadlessForm(const FormLayout& layout, int ppi, WidgetSet& widgets)
    : TForm(std::string(layout.name), widgets) {
  caption_.assign(layout.caption);
  size_ = ScaleForm(layout, ppi);
  // natives writes into built_ and lives only for this constructor; Adopt then takes ownership of
  // the built components.
  HeadlessNativeControls natives(built_);
  Adopt(BuildComponents(layout, ppi, natives));
}

const BuiltControl* HeadlessForm::Built(std::string_view name) const {
  // A linear scan where the first matching name wins; an unknown name yields empty bounds or text.
  for (const BuiltControl& built : built_)
    if (built.name == name) return &built;
  return nullptr;
}

Bounds HeadlessForm::BoundsOf(std::string_view name) const {
  const BuiltControl* built = Built(name);
  return built != nullptr ? built->bounds : Bounds{};
}

std::string HeadlessForm::CaptionOf(std::string_view name) const {
  const BuiltControl* built = Built(name);
  return built != nullptr ? built->caption : std::string();
}

std::string HeadlessForm::AccessibleNameOf(std::string_view name) const {
  const BuiltControl* built = Built(name);
  return built != nullptr ? built->accessibleName : std::string();
}

}  // namespace gui::headless
