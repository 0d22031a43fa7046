#include "platform/gui/qt/qt_memo_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>

namespace gui::qt {

QtMemoEdit::QtMemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
  const auto changed = [this] { ++generation_; };
  // Text, formats and layout; the caret's place and the selection.
  connect(document(), &QTextDocument::contentsChange, this, changed);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, changed);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, changed);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, changed);
  connect(this, &QPlainTextEdit::selectionChanged, this, changed);
}

// Anything the box or its viewport is told (focus, colours, font, size, keys, mouse,
// activation...) may change what is drawn; painting itself does not, nor the call
// that takes the copy.
void QtMemoEdit::Changed(QEvent::Type type) {
  switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::MetaCall:
      return;
    default:
      ++generation_;
  }
}

bool QtMemoEdit::event(QEvent* event) {
  Changed(event->type());
  return QPlainTextEdit::event(event);
}

bool QtMemoEdit::viewportEvent(QEvent* event) {
  Changed(event->type());
  return QPlainTextEdit::viewportEvent(event);
}

QtMemoEdit::Key QtMemoEdit::CurrentKey() {
  Key key;
  key.generation = generation_;
  key.caret = getPaintContext().cursorPosition;
  key.offset = contentOffset();
  key.firstBlock = firstVisibleBlock().blockNumber();
  key.size = viewport()->size();
  key.pixelRatio = viewport()->devicePixelRatioF();
  return key;
}

const QtMemoEdit::Picture* QtMemoEdit::Find(const Key& key) {
  for (Picture& picture : pictures_) {
    if (!picture.pixels.isNull() && picture.key == key) {
      picture.used = ++uses_;
      return &picture;
    }
  }
  return nullptr;
}

void QtMemoEdit::paintEvent(QPaintEvent* event) {
  if (!keeping_) {
    if (const Picture* picture = Find(CurrentKey())) {
      QPainter painter(viewport());
      const qreal ratio = picture->pixels.devicePixelRatio();
      for (const QRect& rect : event->region())
        painter.drawPixmap(QRectF(rect), picture->pixels, QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
      return;
    }
    // Only a box with the focus blinks. Qt cannot draw into a picture while it
    // paints the widget: the copy is taken once this paint is over.
    if (hasFocus() && !keepScheduled_) {
      keepScheduled_ = true;
      QTimer::singleShot(0, this, [this] { Keep(); });
    }
  }
  ++drawings_;
  QPlainTextEdit::paintEvent(event);
}

void QtMemoEdit::Keep() {
  keepScheduled_ = false;
  if (!hasFocus() || !isVisible() || viewport()->size().isEmpty() || Find(CurrentKey()) != nullptr) return;
  const qreal ratio = viewport()->devicePixelRatioF();
  QPixmap pixels(viewport()->size() * ratio);
  pixels.setDevicePixelRatio(ratio);
  keeping_ = true;
  viewport()->render(&pixels);
  keeping_ = false;
  // Drawing may have laid out blocks for the first time: the key is read after it.
  Picture& oldest = pictures_[0].used <= pictures_[1].used ? pictures_[0] : pictures_[1];
  oldest.key = CurrentKey();
  oldest.pixels = std::move(pixels);
  oldest.used = ++uses_;
}

}  // namespace gui::qt
