/*
 * A proxy style that multiplies every pixel metric by the factor taken from Qt, and grows the
 * message-box icons to a side derived from the density. pixelMetric answers the icon size from
 * BoxIconSide, so a box lays out room for the same side that standardIcon then draws at.
 */
#include "platform/gui/qt/qt_scaled_style.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cmath>

#include "platform/gui/layout.h"

namespace gui::qt {
namespace {

bool IsBoxIcon(QStyle::StandardPixmap icon) {
  return icon == QStyle::SP_MessageBoxInformation || icon == QStyle::SP_MessageBoxWarning ||
         icon == QStyle::SP_MessageBoxCritical || icon == QStyle::SP_MessageBoxQuestion;
}

}  // namespace

ScaledStyle::ScaledStyle(QStyle* base, double factor, int ppi) : QProxyStyle(base), factor_(factor), ppi_(ppi) {}

// ScaleLength turns 32 pixels at 96 per inch into the side for ppi_.
int ScaledStyle::BoxIconSide() const { return ScaleLength(32, ppi_, 96); }

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  // Answered before scaling, since BoxIconSide already follows the density and multiplying by
  // factor_ as well would scale it twice.
  if (metric == PM_MessageBoxIconSize) return BoxIconSide();
  const int size = QProxyStyle::pixelMetric(metric, option, widget);
  // Rounded, not truncated: a metric of 16 at a factor of 1.25 gives 20, and one of 3 at 1.5 gives
  // 5.
  return factor_ == 1.0 ? size : static_cast<int>(std::lround(size * factor_));
}

QIcon ScaledStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  QIcon standard = QProxyStyle::standardIcon(icon, option, widget);
  if (!IsBoxIcon(icon) || standard.isNull()) return standard;
  // The largest picture, smoothly enlarged to the side the box asks for, in
  // logical pixels and in the screen's own where they are finer (Wayland at 2).
  QSize largest;
  for (const QSize& size : standard.availableSizes())
    if (size.width() > largest.width()) largest = size;
  const int side = BoxIconSide();
  const double ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  // One picture at the logical side and one at the device side: at a side of 48 and a ratio of 2,
  // pictures of 48 and 96 pixels are added, each only when larger than the largest the style had.
  for (const int pixels : {side, static_cast<int>(std::lround(side * ratio))})
    if (largest.isValid() && pixels > largest.width())
      standard.addPixmap(standard.pixmap(largest, 1.0).scaled(pixels, pixels, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation));
  return standard;
}

}  // namespace gui::qt
