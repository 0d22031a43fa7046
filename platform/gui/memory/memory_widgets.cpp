/*
 * Builds an in-memory form from a layout. Each control entry becomes a memory control, followed by
 * a main menu and its items. The scaled bounds and caption of each are recorded in built_, in
 * layout order, so tests can look them up by name. The widget set answers confirmations from a
 * queue of booleans.
 */
#include "platform/gui/memory/memory_widgets.h"

#include <cstdlib>

namespace gui::memory {

namespace {
// A menu item with nothing beyond TMenuItem, made only for the form's menu entries.
class MemoryMenuItem final : public TMenuItem {
 public:
  using TMenuItem::TMenuItem;
};
}  // namespace

MemoryMemo::MemoryMemo(std::string name) : MemoryMemo(std::move(name), new MemoryMemoWidget) {}

// TMemo takes ownership of the widget, and widget_ keeps the same pointer so tests can reach its
// text for as long as the memo lives.
MemoryMemo::MemoryMemo(std::string name, MemoryMemoWidget* widget)
    : TMemo(std::move(name), std::unique_ptr<MemoWidget>(widget)), widget_(widget) {}

void MemoryMemo::UserTypes(std::string text) {
  widget_->text = std::move(text);
  // Acts as a user edit, so the memo reads its text back from the widget the next time its log is
  // read.
  WidgetEdited();
}

MemoryForm::MemoryForm(const FormLayout& layout, int ppi) : TForm(std::string(layout.name)) {
  caption_.assign(layout.caption);
  size_ = ScaleForm(layout, ppi);
  for (const ControlLayout& control : layout.controls) {
    std::unique_ptr<TComponent> component;
    switch (control.kind) {
      case ControlKind::Memo: {
        auto memo = std::make_unique<MemoryMemo>(std::string(control.name));
        memo->SetText(std::string(control.text));
        // SetText marks the whole text as pending, and Flush writes it into the widget, so the
        // widget starts out matching the log.
        memo->Flush();
        component = std::move(memo);
        break;
      }
      case ControlKind::Edit: {
        auto edit = std::make_unique<MemoryEdit>(std::string(control.name));
        edit->SetText(control.text);
        component = std::move(edit);
        break;
      }
      case ControlKind::Button:
        component = std::make_unique<MemoryButton>(std::string(control.name));
        break;
      case ControlKind::CheckBox:
        component = std::make_unique<MemoryCheckBox>(std::string(control.name));
        break;
    }
    // Bounds are scaled from the design density to ppi, for example 75 at 96 to 144 gives 112.5,
    // which rounds to 112.
    built_.push_back({std::string(control.name), ScaleBounds(control.bounds, ppi, layout.designPPI),
                      std::string(control.text)});
    Adopt(std::move(component));
  }
  Adopt(std::make_unique<TMainMenu>(std::string(layout.menuName)));
  for (const MenuItemLayout& item : layout.menu) {
    // Menu items have no bounds, so BoundsOf returns zero bounds for them.
    built_.push_back({std::string(item.name), {}, std::string(item.caption)});
    Adopt(std::make_unique<MemoryMenuItem>(std::string(item.name)));
  }
}

Bounds MemoryForm::BoundsOf(std::string_view name) const {
  // This is a linear search that returns the first entry with the name.
  for (const Built& b : built_)
    if (b.name == name) return b.bounds;
  // An unknown name gives zero bounds, and CaptionOf gives an empty string.
  return {};
}

std::string MemoryForm::CaptionOf(std::string_view name) const {
  for (const Built& b : built_)
    if (b.name == name) return b.caption;
  return {};
}

std::unique_ptr<TForm> MemoryWidgetSet::CreateForm(const FormLayout& layout) {
  return std::make_unique<MemoryForm>(layout, ppi);
}

bool MemoryWidgetSet::Confirm(std::string_view question) {
  questions.emplace_back(question);
  // An empty queue answers No, and the question is still recorded.
  if (answers.empty()) return false;
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

void MemoryWidgetSet::EndProgram() { std::_Exit(0); }

}  // namespace gui::memory
