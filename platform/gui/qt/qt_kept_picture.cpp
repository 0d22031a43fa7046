/*
 * Keeps up to two pictures of a widget, keyed by all that decides its drawing, with a generation
 * counter that non-painting events bump. Paint copies from a matching picture. KeepSoon renders a
 * new picture once the current paint is over and puts it into the less recently used slot.
 */
#include "platform/gui/qt/qt_kept_picture.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace gui::qt {

void KeptPicture::Saw(QEvent::Type type) {
  switch (type) {
    // Painting and queued calls do not change what is drawn, and counting them would break the key
    // on every caret blink.
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::MetaCall:
      return;
    default:
      ++generation_;
  }
}

KeptPicture::Picture* KeptPicture::Find(const Key& key) {
  for (Picture& picture : pictures_) {
    // A null pixmap marks a slot that was never filled, so a default key cannot match it.
    if (!picture.pixels.isNull() && picture.key == key) {
      picture.used = ++uses_;
      return &picture;
    }
  }
  return nullptr;
}

bool KeptPicture::Paint(const Key& key, QWidget& surface, const QRegion& region) {
  const Picture* picture = Find(key);
  if (picture == nullptr) return false;
  QPainter painter(&surface);
  const qreal ratio = picture->pixels.devicePixelRatio();
  // The source rectangle is in physical pixels, so at ratio 2 a rect at (10,5) of 20x8 copies from
  // (20,10) at 40x16.
  for (const QRect& rect : region)
    painter.drawPixmap(QRectF(rect), picture->pixels, QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
  return true;
}

void KeptPicture::KeepSoon(QObject* context, QWidget& surface, std::function<Key()> key,
                           std::function<bool()> wanted) {
  // Only one capture waits at a time, and calls made before it runs are dropped.
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, context, [this, &surface, key = std::move(key), wanted = std::move(wanted)] {
    scheduled_ = false;
    // Nothing is kept once the capture is no longer wanted, when the surface is hidden or empty,
    // or when an equal picture is already kept.
    if (!wanted() || !surface.isVisible() || surface.size().isEmpty() || Find(key()) != nullptr) return;
    const qreal ratio = surface.devicePixelRatioF();
    // The pixmap has the physical size, so 300x200 at ratio 1.5 gives 450x300.
    QPixmap pixels(surface.size() * ratio);
    pixels.setDevicePixelRatio(ratio);
    // Where the widget draws nothing, its parent shows through, as on the screen.
    pixels.fill(Qt::transparent);
    // While keeping_ is set, the surface's paint is its own drawing into the pixmap and not a
    // copy.
    keeping_ = true;
    surface.render(&pixels);
    keeping_ = false;
    // The slot with the lower use count is replaced, the first on a tie, so empty slots with a
    // count of 0 fill first.
    Picture& oldest = pictures_[0].used <= pictures_[1].used ? pictures_[0] : pictures_[1];
    oldest.key = key();
    oldest.pixels = std::move(pixels);
    oldest.used = ++uses_;
  });
}

}  // namespace gui::qt
