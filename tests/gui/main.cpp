// The GUI tests run the real Qt window; the Qt back end is installed once for all.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/gui/qt/qt_widgets.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  gui::qt::QtWidgetSet widgets(argc, argv);
  gui::InstallWidgets(&widgets);
  const int result = RUN_ALL_TESTS();
  gui::InstallWidgets(nullptr);
  return result;
}
