// The real-input tests run the real Qt window on an X display (run-on-xvfb.sh gives
// them one) and press its keys and buttons through the X server.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>

#include "platform/gui/qt/qt_widget_set.h"
#include "tests/support/qt_window_test.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  // Theme choices made by the tests go to a folder of their own, never the user's.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  gui::qt::QtWidgetSet widgets(argc, argv);
  const testsupport::LentQtBackend lent(widgets);
  return RUN_ALL_TESTS();
}
