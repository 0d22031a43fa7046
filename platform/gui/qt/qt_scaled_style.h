#pragma once
// The program's style with its sizes multiplied by the scaling factors the
// program took over from Qt (qt_scale_factors), as Qt would have multiplied them:
// the style already sizes its metrics for Qt's logical density, which the
// factors no longer reach.
#include <QProxyStyle>

namespace gui::qt {

class ScaledStyle final : public QProxyStyle {
 public:
  // BASE: the style to scale (owned). FACTOR: the factor Qt would have applied.
  ScaledStyle(QStyle* base, double factor);
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

 private:
  double factor_;
};

}  // namespace gui::qt
