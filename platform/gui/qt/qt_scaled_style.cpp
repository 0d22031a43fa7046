#include "platform/gui/qt/qt_scaled_style.h"

#include <cmath>

namespace gui::qt {
ScaledStyle::ScaledStyle(QStyle* base, double factor) : QProxyStyle(base), factor_(factor) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int size = QProxyStyle::pixelMetric(metric, option, widget);
  return factor_ == 1.0 ? size : static_cast<int>(std::lround(size * factor_));
}

}  // namespace gui::qt
