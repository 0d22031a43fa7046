#pragma once
// The main window without a screen, for tests.
//
// Implements: the window built by the shared layout walk through
// HeadlessNativeControls, its caption and scaled size, closing.
// Where it differs: nothing is shown; each control's bounds, caption and name for
// a screen reader are kept as built, for the tests to ask; a close only marks the
// window closed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/form.h"
#include "platform/gui/headless/headless_native_controls.h"
#include "platform/gui/layout.h"

namespace gui::headless {

class HeadlessForm final : public TForm {
 public:
  HeadlessForm(const FormLayout& layout, int ppi, WidgetSet& widgets);
  const std::string& Caption() const { return caption_; }
  bool Closed() const { return closed_; }
  // Each control's bounds and each menu item's caption as built.
  Bounds BoundsOf(std::string_view name) const;
  std::string CaptionOf(std::string_view name) const;
  std::string AccessibleNameOf(std::string_view name) const;
  ScaledForm Size() const { return size_; }

 protected:
  void ApplyColor(TColor) override {}
  void ApplyFontColor(TColor) override {}
  void CloseWindow() override { closed_ = true; }

 private:
  const BuiltControl* Built(std::string_view name) const;  // nullptr when none is so named
  std::vector<BuiltControl> built_;
  std::string caption_;
  ScaledForm size_{};
  bool closed_ = false;
};

}  // namespace gui::headless
