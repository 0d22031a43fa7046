// Prints the button face and text colours (#RRGGBB, one a line) the desktop's
// platform theme hands a Qt program that sets no palette of its own: the tests
// check with it that the dark desktop they set up really reaches Qt.
#include <QGuiApplication>
#include <QPalette>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QPalette palette = QGuiApplication::palette();
  std::printf("%s\n%s\n", qPrintable(palette.color(QPalette::Button).name()),
              qPrintable(palette.color(QPalette::ButtonText).name()));
  return 0;
}
