#include "platform/gui/qt/qt_widget_set.h"

#include <QCursor>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <cstdlib>

#include "platform/gui/dialog_texts.h"
#include "platform/gui/qt/qt_form.h"
#include "platform/gui/qt/qt_palette.h"
#include "platform/gui/qt/qt_style.h"
#include "platform/gui/qt/qt_text.h"

namespace gui::qt {
namespace {

QWidget* ActiveWindow() {
  TForm* form = MainForm();
  return form != nullptr ? QtWidgetSet::WindowOf(*form) : nullptr;
}

// Names the box (tests find it so) and has it show its text as it stands: Qt would
// otherwise take a text with a tag or an entity in it (a folder named
// "<b>x</b>" in a path) for HTML.
void SetUpBox(QMessageBox& box, const char* name) {
  box.setObjectName(QString::fromUtf8(name));
  box.setTextFormat(Qt::PlainText);
}

}  // namespace

QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QtWidgetSet::QtWidgetSet(int& argc, char** argv) {
  // The window scales itself once to the screen density; Qt must not scale again.
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  app_ = std::make_unique<QApplication>(argc, argv);
  // Fusion draws every control with its palette, so both themes really show.
  QApplication::setStyle(new QuorvaneStyle);
  UseOwnPalette();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/icons/quorvane.png")));
}

QtWidgetSet::~QtWidgetSet() = default;

int QtWidgetSet::ScreenPPI() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96;
  return static_cast<int>(std::lround(screen->logicalDotsPerInch()));
}

std::unique_ptr<TForm> QtWidgetSet::CreateForm(const FormLayout& layout) {
  return std::make_unique<QtForm>(layout, ScreenPPI());
}

QWidget* QtWidgetSet::WindowOf(TForm& form) {
  auto* qtForm = dynamic_cast<QtForm*>(&form);
  return qtForm != nullptr ? qtForm->Window() : nullptr;
}

void QtWidgetSet::Run(TForm& mainForm) {
  WindowOf(mainForm)->show();
  QApplication::exec();
}

void QtWidgetSet::ShowMessage(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), FromUtf8(text), QMessageBox::Ok, ActiveWindow());
  SetUpBox(box, "ShowMessage");
  box.exec();
}

bool QtWidgetSet::Confirm(std::string_view question) {
  QMessageBox box(QMessageBox::Question, FromUtf8(texts::kConfirmationTitle), FromUtf8(question),
                  QMessageBox::NoButton, ActiveWindow());
  SetUpBox(box, "Confirmation");
  QPushButton* yes = box.addButton(FromUtf8(texts::kYes), QMessageBox::YesRole);
  QPushButton* no = box.addButton(FromUtf8(texts::kNo), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  // Escape and the close box end the dialog without a Yes.
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

ErrorChoice QtWidgetSet::ReportError(std::string_view message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), FromUtf8(message), QMessageBox::NoButton, ActiveWindow());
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
std::unique_ptr<WidgetSet> CreatePlatformWidgets(int& argc, char** argv) {
  return std::make_unique<qt::QtWidgetSet>(argc, argv);
}
}  // namespace gui
