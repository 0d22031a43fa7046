#include "platform/gui/qt/qt_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace gui::qt {

QuorvaneStyle::QuorvaneStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void QuorvaneStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  if (element != PE_PanelButtonCommand) return QProxyStyle::drawPrimitive(element, option, painter, widget);
  QColor face = option->palette.color(QPalette::Button);
  if (option->state & (State_Sunken | State_On)) face = face.darker(115);
  const bool focused = option->state & State_HasFocus;
  const QColor border = focused ? option->palette.color(QPalette::Highlight)
                                : (face.lightness() < 128 ? face.lighter(170) : face.darker(140));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(border, 1.0));
  painter->setBrush(face);
  painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
  painter->restore();
}

}  // namespace gui::qt
