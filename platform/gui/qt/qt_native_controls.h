#pragma once
// Creating the Qt widget of each component, as the shared layout walk asks.
//
// Implements: NativeControls on a window's client area and menu bar: each control
// named, given its name for screen readers and placed at its scaled bounds, menus
// and their items as QActions.
// Where it differs: the log box never wraps and always shows its vertical bar, and
// Tab leaves it; the search box takes text of any length (Qt's default limit would
// cut a long paste); Enter presses the focused push button, as in a dialog; a
// check box is measured in the window's font.
#include <QFont>
#include <QMenuBar>
#include <QWidget>

#include "platform/gui/form_builder.h"

namespace gui::qt {

class QtNativeControls final : public NativeControls {
 public:
  QtNativeControls(QWidget& client, QMenuBar& bar, const QFont& font) : client_(client), bar_(bar), font_(font) {}

  int CheckBoxWidth(std::string_view caption) override;
  std::unique_ptr<TMemo> CreateMemo(const PlacedControl& control) override;
  std::unique_ptr<TEdit> CreateEdit(const PlacedControl& control) override;
  std::unique_ptr<TButton> CreateButton(const PlacedControl& control) override;
  std::unique_ptr<TCheckBox> CreateCheckBox(const PlacedControl& control) override;
  std::unique_ptr<TMenuItem> CreateMenu(const PlacedMenuItem& menu) override;
  std::unique_ptr<TMenuItem> CreateMenuItem(const PlacedMenuItem& item, TMenuItem& menu) override;

 private:
  QWidget& client_;
  QMenuBar& bar_;
  QFont font_;
};

}  // namespace gui::qt
