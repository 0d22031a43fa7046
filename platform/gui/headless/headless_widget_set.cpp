#include "platform/gui/headless/headless_widget_set.h"

#include <cstdlib>

namespace gui::headless {

namespace {
class HeadlessMenuItem final : public TMenuItem {
 public:
  using TMenuItem::TMenuItem;
};
}  // namespace

HeadlessMemo::HeadlessMemo(std::string name) : HeadlessMemo(std::move(name), new HeadlessMemoWidget) {}

HeadlessMemo::HeadlessMemo(std::string name, HeadlessMemoWidget* widget)
    : TMemo(std::move(name), std::unique_ptr<MemoWidget>(widget)), widget_(widget) {}

void HeadlessMemo::UserTypes(std::string text) {
  widget_->text = std::move(text);
  WidgetEdited();
}

HeadlessForm::HeadlessForm(const FormLayout& layout, int ppi) : TForm(std::string(layout.name)) {
  caption_.assign(layout.caption);
  size_ = ScaleForm(layout, ppi);
  for (const ControlLayout& control : layout.controls) {
    std::unique_ptr<TComponent> component;
    switch (control.kind) {
      case ControlKind::Memo: {
        auto memo = std::make_unique<HeadlessMemo>(std::string(control.name));
        memo->SetText(std::string(control.text));
        memo->Flush();
        component = std::move(memo);
        break;
      }
      case ControlKind::Edit: {
        auto edit = std::make_unique<HeadlessEdit>(std::string(control.name));
        edit->SetText(control.text);
        component = std::move(edit);
        break;
      }
      case ControlKind::Button:
        component = std::make_unique<HeadlessButton>(std::string(control.name));
        break;
      case ControlKind::CheckBox:
        component = std::make_unique<HeadlessCheckBox>(std::string(control.name));
        break;
    }
    built_.push_back({std::string(control.name), ScaleBounds(control.bounds, ppi, layout.designPPI),
                      std::string(control.text)});
    Adopt(std::move(component));
  }
  Adopt(std::make_unique<TMainMenu>(std::string(layout.menuName)));
  for (const MenuItemLayout& item : layout.menu) {
    built_.push_back({std::string(item.name), {}, std::string(item.caption)});
    Adopt(std::make_unique<HeadlessMenuItem>(std::string(item.name)));
  }
}

Bounds HeadlessForm::BoundsOf(std::string_view name) const {
  for (const Built& b : built_)
    if (b.name == name) return b.bounds;
  return {};
}

std::string HeadlessForm::CaptionOf(std::string_view name) const {
  for (const Built& b : built_)
    if (b.name == name) return b.caption;
  return {};
}

std::unique_ptr<TForm> HeadlessWidgetSet::CreateForm(const FormLayout& layout) {
  return std::make_unique<HeadlessForm>(layout, ppi);
}

bool HeadlessWidgetSet::Confirm(std::string_view question) {
  questions.emplace_back(question);
  if (answers.empty()) return false;
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

void HeadlessWidgetSet::EndProgram() { std::_Exit(0); }

}  // namespace gui::headless
