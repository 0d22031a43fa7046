#include "platform/gui/qt/qt_widget_set.h"

#include <QCursor>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gui/dialog_texts.h"
#include "platform/gui/qt/qt_form.h"
#include "platform/gui/qt/qt_palette.h"
#include "platform/gui/qt/qt_scale_factors.h"
#include "platform/gui/qt/qt_scaled_style.h"
#include "platform/gui/qt/qt_style.h"
#include "platform/gui/qt/qt_text.h"

namespace gui::qt {
namespace {

QWidget* OwnerWindow(TForm* owner) { return owner != nullptr ? QtWidgetSet::WindowOf(*owner) : nullptr; }

// Names the box (tests find it so) and has it show its text as it stands: Qt would
// otherwise take a text with a tag or an entity in it (a folder named
// "<b>x</b>" in a path) for HTML.
void SetUpBox(QMessageBox& box, const char* name) {
  box.setObjectName(QString::fromUtf8(name));
  box.setTextFormat(Qt::PlainText);
}

// Qt ends a start whose platform cannot open (no display named, or one that does
// not answer) with a fatal message of its own, after warnings that explain it in
// its words. While the QApplication is being made its messages are held: a fatal
// one goes to the program's own handler instead, the others are passed on once
// the start has worked.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
struct StartMessages {
  std::mutex lock;  // Qt's connection threads may report too
  bool holding = false;
  NoDisplayHandler onFailure = nullptr;
  QtMessageHandler previous = nullptr;
  std::vector<HeldMessage> held;
};
StartMessages startMessages;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::unique_lock guard(startMessages.lock);
  if (!startMessages.holding) {
    guard.unlock();
    if (startMessages.previous != nullptr) startMessages.previous(type, context, text);
    return;
  }
  if (type == QtFatalMsg) startMessages.onFailure();
  startMessages.held.push_back({type, context.category != nullptr ? context.category : "", text});
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, NoDisplayHandler onNoDisplay) {
  if (onNoDisplay == nullptr) return std::make_unique<QApplication>(argc, argv);
  {
    const std::lock_guard guard(startMessages.lock);
    startMessages.holding = true;
    startMessages.onFailure = onNoDisplay;
  }
  startMessages.previous = qInstallMessageHandler(HoldStartMessage);
  auto app = std::make_unique<QApplication>(argc, argv);
  std::vector<HeldMessage> held;
  {
    const std::lock_guard guard(startMessages.lock);
    startMessages.holding = false;
    held.swap(startMessages.held);
  }
  qInstallMessageHandler(startMessages.previous);
  for (const HeldMessage& message : held)
    if (startMessages.previous != nullptr)
      startMessages.previous(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
                             message.text);
  return app;
}

}  // namespace

QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QtWidgetSet::QtWidgetSet(int& argc, char** argv, NoDisplayHandler onNoDisplay) {
  // The window scales itself once to the screen density; Qt must not scale again.
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  const ScaleFactors factors = ScaleFactors::TakeFromEnvironment();
  app_ = StartApplication(argc, argv, onNoDisplay);
  const QScreen* screen = QGuiApplication::primaryScreen();
  double factor = 1.0;
  if (screen != nullptr) {
    factor = factors.For(*screen, static_cast<int>(QGuiApplication::screens().indexOf(screen)));
    ppi_ = static_cast<int>(std::lround(screen->logicalDotsPerInch() * factor));
  }
  // Qt measures points at its logical density, which the factors no longer reach.
  if (factor != 1.0) {
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
      font.setPointSizeF(font.pointSizeF() * factor);
    else
      font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    QApplication::setFont(font);
  }
  // Fusion draws every control with its palette, so both themes really show.
  QApplication::setStyle(new ScaledStyle(new QuorvaneStyle, factor, ppi_));
  UseOwnPalette();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/icons/quorvane.png")));
}

QtWidgetSet::~QtWidgetSet() = default;

int QtWidgetSet::ScreenPPI() { return ppi_; }

std::unique_ptr<TForm> QtWidgetSet::CreateForm(const FormLayout& layout) {
  return std::make_unique<QtForm>(layout, ScreenPPI(), *this);
}

QWidget* QtWidgetSet::WindowOf(TForm& form) {
  auto* qtForm = dynamic_cast<QtForm*>(&form);
  return qtForm != nullptr ? qtForm->Window() : nullptr;
}

void QtWidgetSet::Run(TForm& mainForm) {
  WindowOf(mainForm)->show();
  QApplication::exec();
}

void QtWidgetSet::ShowMessage(TForm* owner, std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), FromUtf8(text), QMessageBox::Ok, OwnerWindow(owner));
  SetUpBox(box, "ShowMessage");
  box.exec();
}

bool QtWidgetSet::Confirm(TForm* owner, std::string_view question) {
  QMessageBox box(QMessageBox::Question, FromUtf8(texts::kConfirmationTitle), FromUtf8(question),
                  QMessageBox::NoButton, OwnerWindow(owner));
  SetUpBox(box, "Confirmation");
  QPushButton* yes = box.addButton(FromUtf8(texts::kYes), QMessageBox::YesRole);
  QPushButton* no = box.addButton(FromUtf8(texts::kNo), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  // Escape and the close box end the dialog without a Yes.
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

ErrorChoice QtWidgetSet::ReportError(TForm* owner, std::string_view message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), FromUtf8(message), QMessageBox::NoButton,
                  OwnerWindow(owner));
  SetUpBox(box, "ErrorReport");
  QPushButton* keepGoing = box.addButton(FromUtf8(texts::kContinue), QMessageBox::AcceptRole);
  QPushButton* end = box.addButton(FromUtf8(texts::kEndProgram), QMessageBox::DestructiveRole);
  box.setDefaultButton(keepGoing);
  box.setEscapeButton(keepGoing);
  box.exec();
  return box.clickedButton() == end ? ErrorChoice::EndProgram : ErrorChoice::Continue;
}

// Over every window of the program, whatever cursor a control under the pointer
// has of its own.
void QtWidgetSet::BeginBusy() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
void QtWidgetSet::EndBusy() noexcept { QApplication::restoreOverrideCursor(); }

void QtWidgetSet::EndProgram() { std::_Exit(0); }

}  // namespace gui::qt

namespace gui {
std::unique_ptr<WidgetSet> CreatePlatformWidgets(int& argc, char** argv, NoDisplayHandler onNoDisplay) {
  return std::make_unique<qt::QtWidgetSet>(argc, argv, onNoDisplay);
}
}  // namespace gui
