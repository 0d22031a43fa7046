#pragma once
#include <QProxyStyle>

namespace gui::qt {

// Fusion, except that push buttons are filled with exactly their palette's button
// colour: Fusion's gradient lightens a dark face, so a theme's colour would not show.
class QuorvaneStyle final : public QProxyStyle {
 public:
  QuorvaneStyle();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace gui::qt
