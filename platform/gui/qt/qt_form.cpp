#include "platform/gui/qt/qt_form.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include "platform/gui/qt/qt_colors.h"
#include "platform/gui/qt/qt_native_controls.h"
#include "platform/gui/qt/qt_text.h"

namespace gui::qt {

QtForm::QtForm(const FormLayout& layout, int ppi, WidgetSet& widgets)
    : TForm(std::string(layout.name), widgets), window_(std::make_unique<QMainWindow>()), client_(new QWidget) {
  window_->setObjectName(FromUtf8(layout.name));
  window_->setWindowTitle(FromUtf8(layout.caption));
  window_->setCentralWidget(client_);
  client_->setObjectName(QStringLiteral("client"));

  // Nine points at every density: the design's character height at its density.
  // Qt turns points into pixels at its own logical density, which leaves out the
  // scaling factors the program took over from it; PPI has them.
  QFont font = QApplication::font();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double qtPPI = screen != nullptr ? screen->logicalDotsPerInchY() : ppi;
  font.setPointSizeF(-layout.fontHeight * 72.0 / layout.designPPI * (ppi > 0 && qtPPI > 0 ? ppi / qtPPI : 1.0));
  window_->setFont(font);

  QMenuBar* bar = window_->menuBar();
  bar->setObjectName(FromUtf8(layout.menuName));
  QtNativeControls natives(*client_, *bar, font);
  Adopt(BuildComponents(layout, ppi, natives));

  // F10 opens the first menu, as on the usual Linux desktops and in Windows.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), window_.get());
  QObject::connect(menuKey, &QShortcut::activated, bar, [bar] {
    if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
  });

  // Fixed size: the inner area below the menu bar is the layout's client area.
  const ScaledForm size = ScaleForm(layout, ppi);
  client_->setFixedSize(size.clientWidth, size.clientHeight);
  window_->setFixedSize(size.clientWidth, size.clientHeight + bar->sizeHint().height());
  window_->move(layout.left, layout.top);
}

QtForm::~QtForm() = default;

void QtForm::ApplyColor(TColor color) {
  // The client area only: the menu bar keeps its own colours.
  client_->setAutoFillBackground(true);
  SetRole(*client_, QPalette::Window, color);
}

}  // namespace gui::qt
