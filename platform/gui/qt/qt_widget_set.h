#pragma once
// The Qt 6 Widgets back end of the component layer (the Linux build).
//
// Implements: the application object and its event loop; the window (qt_form)
// with its controls (qt_controls, created by qt_native_controls); the simple box,
// the confirmation and the error report as QMessageBox; the screen density from
// the primary screen, times the factors of Qt's scaling variables; the busy
// cursor as Qt's override cursor.
// Where it differs: the Fusion style with a proxy that fills push buttons with
// exactly their colour (qt_style), so both themes show; Qt's own scaling is off,
// since the window scales itself once (qt_scale_factors, qt_scaled_style); the
// boxes show their text as plain text, never as HTML; a start without a display
// goes to the program's handler, not to Qt's abort.
#include <QApplication>
#include <memory>

#include "platform/gui/widget_set.h"

class QWidget;

namespace gui::qt {

class QtWidgetSet final : public WidgetSet {
 public:
  // ON_NO_DISPLAY: null leaves a failed start to Qt.
  QtWidgetSet(int& argc, char** argv, NoDisplayHandler onNoDisplay = nullptr);
  ~QtWidgetSet() override;

  int ScreenPPI() override;
  std::unique_ptr<TForm> CreateForm(const FormLayout& layout) override;
  void Run(TForm& mainForm) override;
  void ShowMessage(TForm* owner, std::string_view text) override;
  bool Confirm(TForm* owner, std::string_view question) override;
  ErrorChoice ReportError(TForm* owner, std::string_view message) override;
  void BeginBusy() override;
  void EndBusy() noexcept override;
  [[noreturn]] void EndProgram() override;

  // The window a TForm of this back end shows.
  static QWidget* WindowOf(TForm& form);

 private:
  std::unique_ptr<QApplication> app_;
  int ppi_ = 96;
};

// The executable's name without extension: the title of the simple message box.
QString ApplicationTitle();

}  // namespace gui::qt
