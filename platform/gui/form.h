#pragma once
// The top-level window. The back end builds it with all its components from a
// stored layout; the program finds them by name.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gui/controls.h"

namespace gui {

class TForm : public TControl {
 public:
  using TControl::TControl;

  template <class T>
  T* Find(std::string_view name) const {
    for (const auto& component : components_)
      if (component->Name() == name) return dynamic_cast<T*>(component.get());
    return nullptr;
  }

  void Close() { CloseWindow(); }
  // Runs when the system says its settings (the regional formats among them)
  // changed; the program decides what to read again.
  std::function<void()> OnSettingsChange;
  // Writes every memo's pending text into its widget.
  void FlushMemos();

 protected:
  virtual void CloseWindow() = 0;
  // Takes the window's components, as the layout walk built them (form_builder.h).
  void Adopt(std::vector<std::unique_ptr<TComponent>> components);

 private:
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace gui
