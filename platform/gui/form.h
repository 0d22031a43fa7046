#pragma once
// The top-level window. The back end builds it with all its components from a
// stored layout; the program finds them by name. The window runs its own
// handlers and shows its own boxes, its log box written first.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gui/controls.h"

namespace gui {

class WidgetSet;

class TForm : public TControl {
 public:
  // WIDGETS: the back end that builds the window, and shows its boxes and busy cursor.
  TForm(std::string name, WidgetSet& widgets) : TControl(std::move(name)), widgets_(widgets) {}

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

  // Runs an event handler the way the platform does: its appends then written to
  // the widgets, and an error that escapes it shown in the default report. No
  // exception leaves this function.
  void RunHandler(const std::function<void()>& handler);
  // TARGET's click runs HANDLER through RunHandler.
  void BindClick(TClickable& target, std::function<void()> handler);

  // The simple message box and the confirmation (true only for Yes), owned by
  // this window; the log box shows everything appended so far before a box covers it.
  void ShowMessage(std::string_view text);
  bool ConfirmYes(std::string_view question);

  WidgetSet& Backend() const { return widgets_; }

 protected:
  virtual void CloseWindow() = 0;
  // Takes the window's components, as the layout walk built them (form_builder.h).
  void Adopt(std::vector<std::unique_ptr<TComponent>> components);

 private:
  WidgetSet& widgets_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace gui
