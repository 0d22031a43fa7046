#pragma once
// The program's style with its sizes scaled as the window is: multiplied by the
// scaling factors the program took over from Qt (qt_scale_factors), as Qt would
// have multiplied them (the style sizes its metrics for Qt's logical density,
// which the factors no longer reach); and the message boxes' icons 32 pixels at
// 96 per inch and grown with the density, as their text grows: the base style's
// pictures of them stop at 32 pixels, and Qt never draws an icon larger than
// its largest picture.
#include <QProxyStyle>

namespace gui::qt {

class ScaledStyle final : public QProxyStyle {
 public:
  // BASE: the style to scale (owned). FACTOR: the factor Qt would have applied.
  // PPI: the density the window is built for.
  ScaledStyle(QStyle* base, double factor, int ppi);
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

 private:
  int BoxIconSide() const;

  double factor_;
  int ppi_;
};

}  // namespace gui::qt
