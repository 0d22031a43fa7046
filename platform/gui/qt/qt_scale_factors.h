#pragma once
// Qt's own scaling variables, QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS, taken
// over by the program. The window scales itself once to the screen density; had
// Qt multiplied its logical pixels again, a fractional factor would round the
// size a second time and move the window's unscaled position, and a screen's
// factor would be divided out of the density first and so undone.
#include <QString>

class QScreen;

namespace gui::qt {

class ScaleFactors {
 public:
  // Reads the variables and takes them out of the environment, so that the
  // QApplication made next leaves the program's pixels alone.
  static ScaleFactors TakeFromEnvironment();

  // The factor the variables gave SCREEN: the global one times the screen's own.
  double For(const QScreen& screen, int screenIndex) const;

  // A factor of QT_SCREEN_SCALE_FACTORS for the screen NAME at INDEX: entries are
  // separated by ';', each "name=factor" or a bare factor for the screen of its
  // place in the list. 1 when none applies or it is no positive number.
  static double ScreenFactor(const QString& list, const QString& name, int index);
  // QT_SCALE_FACTOR's value; 1 when unset or no positive number.
  static double GlobalFactor(const QString& value);

 private:
  double global_ = 1.0;
  QString screens_;
};

}  // namespace gui::qt
