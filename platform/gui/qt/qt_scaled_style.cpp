#include "platform/gui/qt/qt_scaled_style.h"

#include <cmath>

#include "platform/gui/layout.h"

namespace gui::qt {
namespace {

bool IsIconSize(QStyle::PixelMetric metric) {
  switch (metric) {
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_LargeIconSize:
    case QStyle::PM_ButtonIconSize:
    case QStyle::PM_MessageBoxIconSize:
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_ListViewIconSize:
    case QStyle::PM_IconViewIconSize:
    case QStyle::PM_TabBarIconSize:
    case QStyle::PM_TitleBarButtonIconSize:
      return true;
    default:
      return false;
  }
}

}  // namespace

ScaledStyle::ScaledStyle(QStyle* base, double factor, int ppi) : QProxyStyle(base), factor_(factor), ppi_(ppi) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  // Asked without an option the base gives an icon its 96-dpi size, with one
  // the size at Qt's logical density: ask the former and scale it to ours.
  if (IsIconSize(metric)) return ScaleLength(QProxyStyle::pixelMetric(metric, nullptr, widget), ppi_, 96);
  const int size = QProxyStyle::pixelMetric(metric, option, widget);
  return factor_ == 1.0 ? size : static_cast<int>(std::lround(size * factor_));
}

}  // namespace gui::qt
