#pragma once
// The Qt widgets of the log box and the search box: Qt's own, with the blinking
// caret repainted from a kept picture (qt_kept_picture.h), and a log box that
// takes a paste of data with no format as nothing.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/gui/qt/qt_kept_picture.h"

namespace gui::qt {

class QtMemoEdit final : public QPlainTextEdit {
 public:
  explicit QtMemoEdit(QWidget* parent);
  // How often Qt drew the text rather than a kept picture being copied: what tests count.
  int TextDrawings() const { return drawings_; }

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Qt 6.4 reads the first format of pasted data without asking whether it has
  // one, and crashes on data of none: what a middle click offers when nothing is
  // selected anywhere on the display, and Ctrl+V once the copying program has
  // ended. Such a paste has nothing to insert, so it inserts nothing.
  void insertFromMimeData(const QMimeData* source) override;

 private:
  KeptPicture::Key CurrentKey();

  KeptPicture kept_;
  int drawings_ = 0;
};

class QtLineEdit final : public QLineEdit {
 public:
  explicit QtLineEdit(QWidget* parent);
  int TextDrawings() const { return drawings_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  KeptPicture::Key CurrentKey();

  KeptPicture kept_;
  // Qt's line control, whose timer blinks the caret; none if Qt has no such part.
  QObject* control_ = nullptr;
  quint64 blinkGeneration_ = 0;
  int blinks_ = 0;  // since the last change, which shows the caret again
  int drawings_ = 0;
};

}  // namespace gui::qt
