/*
 * Reads Qt's two scaling variables and clears them, keeping their values so the program can scale
 * itself. TakeFromEnvironment must run before the QApplication is made; For then multiplies the
 * global factor by the screen's entry in the list. Any missing, malformed or non-positive value
 * counts as 1.
 */
#include "platform/gui/qt/qt_scale_factors.h"

#include <QScreen>
#include <QStringList>
#include <cmath>

namespace gui::qt {
namespace {

double PositiveOrOne(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // A NaN, an infinity, zero or a negative number all fall back to 1, as does text that is no
  // number.
  return ok && std::isfinite(value) && value > 0 ? value : 1.0;
}

}  // namespace

double ScaleFactors::GlobalFactor(const QString& value) { return PositiveOrOne(value); }

double ScaleFactors::ScreenFactor(const QString& list, const QString& name, int index) {
  const QStringList entries = list.split(QLatin1Char(';'));
  for (int place = 0; place < entries.size(); ++place) {
    const QString& entry = entries[place];
    // The last '=' splits name from factor, so for "DP-1=1.5;2" the name "DP-1" gives 1.5, and the
    // bare "2" gives 2 to whichever screen has index 1.
    const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
    if (equals < 0) {
      // An empty bare entry is skipped, and the search goes on to later named entries.
      if (place == index && !entry.trimmed().isEmpty()) return PositiveOrOne(entry);
    } else if (entry.left(equals) == name) {
      return PositiveOrOne(entry.mid(equals + 1));
    }
  }
  return 1.0;
}

ScaleFactors ScaleFactors::TakeFromEnvironment() {
  ScaleFactors factors;
  factors.global_ = GlobalFactor(qEnvironmentVariable("QT_SCALE_FACTOR"));
  factors.screens_ = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  return factors;
}

double ScaleFactors::For(const QScreen& screen, int screenIndex) const {
  return global_ * ScreenFactor(screens_, screen.name(), screenIndex);
}

}  // namespace gui::qt
