// The GUI tests run the real Qt window; the Qt back end is made once for all.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>

#include "platform/gui/qt/qt_widget_set.h"
#include "tests/support/qt_window_test.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The layout's own density, unless a run asks for another (the geometry at 96 and 144 ppi).
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "120");
  // Theme choices made by the tests go to a folder of their own, never the user's.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  gui::qt::QtWidgetSet widgets(argc, argv);
  const testsupport::LentQtBackend lent(widgets);
  return RUN_ALL_TESTS();
}
