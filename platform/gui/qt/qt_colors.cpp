/*
 * Converts component colours to Qt colours and sets them on one palette role of a widget in every
 * colour group.
 */
#include "platform/gui/qt/qt_colors.h"

#include <QApplication>
#include <QStyle>

namespace gui::qt {

QColor ToQColor(TColor color) {
  if (color == clBtnFace) return QApplication::style()->standardPalette().color(QPalette::Button);
  // The low byte is red, the next is green and the third is blue, so 0x00FF8000 gives red 0, green
  // 128, blue 255.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

void SetRole(QWidget& widget, QPalette::ColorRole role, TColor color) {
  QPalette palette = widget.palette();
  // clDefault takes the role's colour from the style's standard palette.
  const QColor value =
      color == clDefault ? QApplication::style()->standardPalette().color(role) : ToQColor(color);
  // Setting all three groups keeps the colour the same whether the widget is focused, unfocused or
  // disabled.
  palette.setColor(QPalette::Active, role, value);
  palette.setColor(QPalette::Inactive, role, value);
  palette.setColor(QPalette::Disabled, role, value);
  widget.setPalette(palette);
}

}  // namespace gui::qt
