#include "platform/gui/headless/headless_form.h"

namespace gui::headless {

HeadlessForm::HeadlessForm(const FormLayout& layout, int ppi) : TForm(std::string(layout.name)) {
  caption_.assign(layout.caption);
  size_ = ScaleForm(layout, ppi);
  HeadlessNativeControls natives(built_);
  Adopt(BuildComponents(layout, ppi, natives));
}

Bounds HeadlessForm::BoundsOf(std::string_view name) const {
  for (const BuiltControl& built : built_)
    if (built.name == name) return built.bounds;
  return {};
}

std::string HeadlessForm::CaptionOf(std::string_view name) const {
  for (const BuiltControl& built : built_)
    if (built.name == name) return built.caption;
  return {};
}

std::string HeadlessForm::AccessibleNameOf(std::string_view name) const {
  for (const BuiltControl& built : built_)
    if (built.name == name) return built.accessibleName;
  return {};
}

}  // namespace gui::headless
