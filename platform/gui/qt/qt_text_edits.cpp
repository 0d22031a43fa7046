/*
 * Qt's plain-text and line editors, with their paint events first offered to a KeptPicture so that
 * a caret blink can be drawn from a copy instead of by Qt. Each widget tells its KeptPicture of
 * every change through Qt signals (Changed) and of every event type (Saw), and builds a Key from
 * its present state; Paint uses the copy only when a kept key matches. When it does not, a focused
 * widget asks KeepSoon to capture copies, handing it callbacks for the key and the focus, and Qt
 * draws as usual. The line editor learns the caret's phase by counting the timer events of Qt's
 * internal line control.
 */
#include "platform/gui/qt/qt_text_edits.h"

#include <QMimeData>

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QTextBlock>
#include <cstring>

namespace gui::qt {

QtMemoEdit::QtMemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
  const auto changed = [this] { kept_.Changed(); };
  // Text, formats and layout; the caret's place and the selection.
  connect(document(), &QTextDocument::contentsChange, this, changed);
  // The layout's update and size signals catch changes that touch no text, such as reformatting or
  // relayout.
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, changed);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, changed);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, changed);
  connect(this, &QPlainTextEdit::selectionChanged, this, changed);
}

bool QtMemoEdit::event(QEvent* event) {
  kept_.Saw(event->type());
  return QPlainTextEdit::event(event);
}

bool QtMemoEdit::viewportEvent(QEvent* event) {
  kept_.Saw(event->type());
  return QPlainTextEdit::viewportEvent(event);
}

KeptPicture::Key QtMemoEdit::CurrentKey() {
  KeptPicture::Key key;
  key.generation = kept_.Generation();
  // Qt's own paint context is the one place that says whether the caret is drawn now, so the key
  // follows each blink.
  key.caret = getPaintContext().cursorPosition;  // -1 while the blink hides it
  key.offset = contentOffset();
  key.firstLine = firstVisibleBlock().blockNumber();
  key.size = viewport()->size();
  key.pixelRatio = viewport()->devicePixelRatioF();
  return key;
}

void QtMemoEdit::insertFromMimeData(const QMimeData* source) {
  // Data with no format is dropped before Qt reads it; so is a null source.
  if (source != nullptr && !source->formats().isEmpty()) QPlainTextEdit::insertFromMimeData(source);
}

void QtMemoEdit::paintEvent(QPaintEvent* event) {
  if (!kept_.Keeping()) {
    // A kept picture painted the region, so Qt neither draws the text nor counts a drawing.
    if (kept_.Paint(CurrentKey(), *viewport(), event->region())) return;
    // Only a box with the focus blinks.
    if (hasFocus())
      kept_.KeepSoon(this, *viewport(), [this] { return CurrentKey(); }, [this] { return hasFocus(); });
  }
  // Reached while kept_ is keeping too, so each capture is drawn by Qt itself.
  ++drawings_;
  QPlainTextEdit::paintEvent(event);
}

QtLineEdit::QtLineEdit(QWidget* parent) : QLineEdit(parent) {
  // Qt tells nobody whether the caret is shown; its control's timer events are the
  // blinks (a rare other one only shifts the phase of the copies, never what they show).
  for (QObject* child : children()) {
    // The control is found by Qt's internal class name; if no child has it, control_ stays null
    // and every paint goes to Qt.
    if (std::strcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
      control_ = child;
      control_->installEventFilter(this);
    }
  }
  const auto changed = [this] { kept_.Changed(); };
  connect(this, &QLineEdit::textChanged, this, changed);
  connect(this, &QLineEdit::cursorPositionChanged, this, changed);
  connect(this, &QLineEdit::selectionChanged, this, changed);
}

bool QtLineEdit::event(QEvent* event) {
  kept_.Saw(event->type());
  return QLineEdit::event(event);
}

bool QtLineEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::Timer) {
    // Any change restarts the blink with the caret shown.
    if (blinkGeneration_ != kept_.Generation()) {
      blinkGeneration_ = kept_.Generation();
      blinks_ = 0;
    }
    ++blinks_;
  }
  return QLineEdit::eventFilter(watched, event);
}

KeptPicture::Key QtLineEdit::CurrentKey() {
  KeptPicture::Key key;
  key.generation = kept_.Generation();
  const bool blinksSinceChange = blinkGeneration_ == kept_.Generation();
  // Without focus the caret is -1. After a change the first timer makes blinks_ 1 and the key's
  // caret 1, the second makes it 2 and the caret 0; before any blink since a change it is 0.
  key.caret = hasFocus() ? (blinksSinceChange ? blinks_ % 2 : 0) : -1;
  key.size = size();
  key.pixelRatio = devicePixelRatioF();
  return key;
}

void QtLineEdit::paintEvent(QPaintEvent* event) {
  // With no line control the blinks cannot be counted, so no picture is used or kept.
  if (!kept_.Keeping() && control_ != nullptr) {
    if (kept_.Paint(CurrentKey(), *this, event->region())) return;
    if (hasFocus()) kept_.KeepSoon(this, *this, [this] { return CurrentKey(); }, [this] { return hasFocus(); });
  }
  ++drawings_;
  QLineEdit::paintEvent(event);
}

}  // namespace gui::qt
