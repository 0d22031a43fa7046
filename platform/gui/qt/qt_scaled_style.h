#pragma once
// The program's style with its sizes scaled as the window is: by the scaling
// factors the program took over from Qt (every metric, as Qt would have
// multiplied it), and, for icons, to the screen density: the base style sizes
// the message boxes' icons for 96 pixels per inch whatever the density, so
// their text would grow and their icons not.
#include <QProxyStyle>

namespace gui::qt {

class ScaledStyle final : public QProxyStyle {
 public:
  // BASE: the style to scale (owned). FACTOR: the factor Qt would have applied;
  // PPI: the density the window is built for.
  ScaledStyle(QStyle* base, double factor, int ppi);
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

 private:
  double factor_;
  int ppi_;
};

}  // namespace gui::qt
