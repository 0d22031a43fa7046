#include "platform/gui/qt/qt_style.h"

#include "platform/gui/qt/qt_palette.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace gui::qt {
namespace {

// The palette's highlight: as a focus ring on the light face (#EFEFEF) 4.3:1.
const QColor& Highlight() {
  static const QColor highlight = OwnPalette().color(QPalette::Highlight);
  return highlight;
}
// The focus ring on a dark face: 5.2:1 on the dark buttons (#3C3C3C), 6.0:1 on the
// dark window (#323232).
const QColor kFocusOnDark(0x61, 0xBA, 0xF2);
// A box's frame or a check box's square: 3.7:1 on the light window (#EFEFEF), 4.5:1
// on the dark one (#323232).
const QColor kEdgeOnLight(0x7A, 0x7A, 0x7A);
const QColor kEdgeOnDark(0x99, 0x99, 0x99);

bool IsDark(const QColor& color) { return color.lightness() < 128; }
QColor EdgeOn(const QColor& background) { return IsDark(background) ? kEdgeOnDark : kEdgeOnLight; }
QColor FocusOn(const QColor& background) { return IsDark(background) ? kFocusOnDark : Highlight(); }

// A one-pixel outline on the pixel grid, as Fusion draws its frames, around FILL.
void Outline(QPainter* painter, const QRect& rect, const QColor& color, qreal radius,
             const QBrush& fill = Qt::NoBrush) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(color, 1.0));
  painter->setBrush(fill);
  painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter->restore();
}

}  // namespace

QuorvaneStyle::QuorvaneStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Fusion's own follows the desktop's colour scheme.
QPalette QuorvaneStyle::standardPalette() const { return OwnPalette(); }

void QuorvaneStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  const QColor behind = option->palette.color(QPalette::Window);
  switch (element) {
    case PE_PanelButtonCommand: {
      QColor face = option->palette.color(QPalette::Button);
      if (option->state & (State_Sunken | State_On)) face = face.darker(115);
      const QColor border = (option->state & State_HasFocus) ? FocusOn(face)
                                                             : (IsDark(face) ? face.lighter(170) : face.darker(140));
      Outline(painter, option->rect, border, 2.0, face);
      return;
    }
    case PE_FrameLineEdit:
      // The search box as Fusion draws it, its frame drawn again over Fusion's, in
      // the focus colour while it has the focus.
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      Outline(painter, option->rect, (option->state & State_HasFocus) ? FocusOn(behind) : EdgeOn(behind), 2.0);
      return;
    case PE_Frame:
      // The log box.
      Outline(painter, option->rect, EdgeOn(behind), 0.0);
      return;
    case PE_IndicatorCheckBox: {
      // Fusion's square and tick, the square's outline drawn again over Fusion's.
      // Fusion darkens the tick's colour by a fifth and smooths its edges: on a
      // dark square that leaves it under 3:1, so there it gets the full colour
      // of the box's text.
      const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      if (button != nullptr && IsDark(option->palette.color(QPalette::Base))) {
        QStyleOptionButton tick(*button);
        tick.palette.setColor(QPalette::Text, tick.palette.color(QPalette::Text).lighter(120));
        QProxyStyle::drawPrimitive(element, &tick, painter, widget);
      } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
      }
      const bool focusShown = (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
      Outline(painter, option->rect, focusShown ? FocusOn(behind) : EdgeOn(behind), 0.0);
      return;
    }
    case PE_FrameFocusRect:
      // The focus mark around a check box's caption: Fusion's is a faint wash of
      // its highlight, barely there on the dark window. Only once the keyboard
      // has moved the focus, as Fusion shows it.
      if (option->state & State_KeyboardFocusChange) Outline(painter, option->rect, FocusOn(behind), 1.0);
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

}  // namespace gui::qt
