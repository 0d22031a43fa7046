#include "platform/gui/headless/headless_widget_set.h"

#include <cstdlib>

#include "platform/gui/form_builder.h"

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

// Records what it builds, so a test can ask for each component's bounds and caption.
class HeadlessForm::Controls final : public NativeControls {
 public:
  explicit Controls(HeadlessForm& form) : form_(form) {}
  int CheckBoxWidth(std::string_view) override { return 0; }
  std::unique_ptr<TMemo> CreateMemo(const PlacedControl& control) override {
    return Record(control, std::make_unique<HeadlessMemo>(std::string(control.layout.name)));
  }
  std::unique_ptr<TEdit> CreateEdit(const PlacedControl& control) override {
    return Record(control, std::make_unique<HeadlessEdit>(std::string(control.layout.name)));
  }
  std::unique_ptr<TButton> CreateButton(const PlacedControl& control) override {
    return Record(control, std::make_unique<HeadlessButton>(std::string(control.layout.name)));
  }
  std::unique_ptr<TCheckBox> CreateCheckBox(const PlacedControl& control) override {
    return Record(control, std::make_unique<HeadlessCheckBox>(std::string(control.layout.name)));
  }
  std::unique_ptr<TMenuItem> CreateMenu(const PlacedMenuItem& menu) override { return Record(menu); }
  std::unique_ptr<TMenuItem> CreateMenuItem(const PlacedMenuItem& item, TMenuItem&) override { return Record(item); }

 private:
  template <class T>
  std::unique_ptr<T> Record(const PlacedControl& control, std::unique_ptr<T> component) {
    form_.built_.push_back({std::string(control.layout.name), control.bounds, std::string(control.layout.text)});
    return component;
  }
  std::unique_ptr<TMenuItem> Record(const PlacedMenuItem& item) {
    form_.built_.push_back({std::string(item.layout.name), {}, std::string(item.layout.caption)});
    return std::make_unique<HeadlessMenuItem>(std::string(item.layout.name));
  }

  HeadlessForm& form_;
};

HeadlessForm::HeadlessForm(const FormLayout& layout, int ppi) : TForm(std::string(layout.name)) {
  caption_.assign(layout.caption);
  size_ = ScaleForm(layout, ppi);
  Controls controls(*this);
  Build(layout, ppi, controls);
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
