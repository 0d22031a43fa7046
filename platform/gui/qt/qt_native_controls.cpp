/*
 * Builds the Qt widget behind each layout control and menu entry, parenting every control to the
 * client area and every menu to the bar so that Qt deletes them with the window. Each control goes
 * through Place, which names it, gives it its screen-reader name and sets its geometry before it
 * is handed to its TMemo, TEdit, TButton or TCheckBox wrapper. Menus are made before their items:
 * CreateMenuItem finds its popup through the QtMenuItem that CreateMenu returned.
 */
#include "platform/gui/qt/qt_native_controls.h"

#include <QCheckBox>
#include <QPushButton>
#include <limits>

#include "platform/gui/qt/qt_controls.h"
#include "platform/gui/qt/qt_text.h"
#include "platform/gui/qt/qt_text_edits.h"

namespace gui::qt {
namespace {

// Returns the widget it was given, so a constructor call and its placing fit in one expression.
template <class W>
W* Place(W* widget, const PlacedControl& control) {
  widget->setObjectName(FromUtf8(control.layout.name));
  // Without one, Qt names a control by its text: a button by its caption, the
  // boxes by nothing at all.
  if (!control.layout.accessibleName.empty()) widget->setAccessibleName(FromUtf8(control.layout.accessibleName));
  // Bounds are taken as they are, already scaled by the layout, so Qt gets pixels and no further
  // scaling.
  const Bounds& bounds = control.bounds;
  widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  return widget;
}

// Only a top menu carries its popup; its items get none, and that popup is what CreateMenuItem
// adds to.
std::unique_ptr<TMenuItem> Item(const PlacedMenuItem& item, QAction* action, QMenu* popup) {
  action->setObjectName(FromUtf8(item.layout.name));
  return std::make_unique<QtMenuItem>(std::string(item.layout.name), action, popup);
}

}  // namespace

int QtNativeControls::CheckBoxWidth(std::string_view caption) {
  // A throwaway check box on the stack, never shown, whose size hint in the window's font gives
  // the width the layout needs.
  QCheckBox probe(FromUtf8(caption));
  probe.setFont(font_);
  return probe.sizeHint().width();
}

std::unique_ptr<TMemo> QtNativeControls::CreateMemo(const PlacedControl& control) {
  auto* edit = Place(new QtMemoEdit(&client_), control);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setTabChangesFocus(true);
  return std::make_unique<TMemo>(std::string(control.layout.name), std::make_unique<QtMemoWidget>(edit));
}

std::unique_ptr<TEdit> QtNativeControls::CreateEdit(const PlacedControl& control) {
  auto* edit = Place(new QtLineEdit(&client_), control);
  // The widest length Qt accepts, so no pasted text is cut short.
  edit->setMaxLength(std::numeric_limits<int>::max());
  return std::make_unique<QtEdit>(std::string(control.layout.name), edit);
}

std::unique_ptr<TButton> QtNativeControls::CreateButton(const PlacedControl& control) {
  auto* button = Place(new QPushButton(FromUtf8(control.layout.text), &client_), control);
  // An auto-default button becomes the default while it has the focus, which is how Enter presses
  // it.
  button->setAutoDefault(true);
  return std::make_unique<QtButton>(std::string(control.layout.name), button);
}

std::unique_ptr<TCheckBox> QtNativeControls::CreateCheckBox(const PlacedControl& control) {
  auto* box = Place(new QCheckBox(FromUtf8(control.layout.text), &client_), control);
  box->setFont(font_);
  return std::make_unique<QtCheckBox>(std::string(control.layout.name), box);
}

std::unique_ptr<TMenuItem> QtNativeControls::CreateMenu(const PlacedMenuItem& menu) {
  QMenu* popup = bar_.addMenu(FromUtf8(menu.layout.caption));
  popup->setObjectName(FromUtf8(menu.layout.name));
  return Item(menu, popup->menuAction(), popup);
}

std::unique_ptr<TMenuItem> QtNativeControls::CreateMenuItem(const PlacedMenuItem& item, TMenuItem& menu) {
  // A reference dynamic_cast throws std::bad_cast when MENU did not come from CreateMenu, rather
  // than giving a null popup.
  QMenu* popup = dynamic_cast<QtMenuItem&>(menu).Popup();
  return Item(item, popup->addAction(FromUtf8(item.layout.caption)), nullptr);
}

}  // namespace gui::qt
