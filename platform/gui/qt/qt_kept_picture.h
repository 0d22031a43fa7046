#pragma once
// What a text widget drew, kept so that the blinks of its caret are copied from it
// instead of drawn again. Qt draws a line of text at the cost of its whole length
// however little of it shows, and a caret that blinks repaints its line twice a
// second: a line of a few megabytes kept a core busy for as long as its widget had
// the focus. While the widget has the focus it keeps what Qt drew, once with the
// caret and once without, and repaints from that copy until anything that is drawn
// changes. Qt still finds the caret's place on each blink, a pass over the glyphs
// before it, far less than drawing them.
#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QRegion>
#include <QSize>
#include <array>
#include <functional>

class QWidget;

namespace gui::qt {

class KeptPicture {
 public:
  // All that decides what is drawn, besides the changes counted as the generation.
  struct Key {
    quint64 generation = 0;
    int caret = -1;  // the caret's place or phase as drawn; -1 while it is hidden
    QPointF offset;
    int firstLine = 0;
    QSize size;
    qreal pixelRatio = 1;
    bool operator==(const Key&) const = default;
  };

  // Counts a change of what is drawn.
  void Changed() { ++generation_; }
  // Any event a widget gets may change what it draws (focus, colours, font, size,
  // keys, mouse, activation...), except painting and the call that keeps a copy.
  void Saw(QEvent::Type type);
  quint64 Generation() const { return generation_; }

  // Copies the region from the picture kept for the key; false when there is none.
  bool Paint(const Key& key, QWidget& surface, const QRegion& region);
  // True while the surface draws itself into a picture: its paint is Qt's own then.
  bool Keeping() const { return keeping_; }
  // A picture of the surface, taken once the current paint is over (Qt cannot draw
  // into a picture while it paints the widget); `key` is read after the drawing,
  // which may lay out text for the first time.
  void KeepSoon(QObject* context, QWidget& surface, std::function<Key()> key, std::function<bool()> wanted);

 private:
  struct Picture {
    Key key;
    QPixmap pixels;
    quint64 used = 0;
  };
  Picture* Find(const Key& key);

  quint64 generation_ = 1;
  quint64 uses_ = 0;
  std::array<Picture, 2> pictures_;  // the caret shown and hidden
  bool keeping_ = false;
  bool scheduled_ = false;
};

}  // namespace gui::qt
