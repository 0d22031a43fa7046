#pragma once
#include <QPixmap>
#include <QPlainTextEdit>
#include <array>

namespace gui::qt {

// The log box. Every blink of the caret repaints the caret's line, and Qt draws a
// line at the cost of its whole length however little of it shows: a line of a few
// megabytes kept a core busy for as long as the box had the focus. While it has the
// focus, this box keeps what Qt drew, once with the caret and once without, and
// repaints from that copy until anything that is drawn changes (text, layout, caret
// place, selection, scrolling, colours, focus): a blink then costs a copy of the
// caret's few pixels. Qt still finds the caret's place on each blink, which costs a
// pass over the glyphs before it, far less than drawing them.
class QtMemoEdit final : public QPlainTextEdit {
 public:
  explicit QtMemoEdit(QWidget* parent);

  // How often Qt drew the text (not copied from a kept picture): what tests count.
  int TextDrawings() const { return drawings_; }

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // All that decides the picture, besides what bumps the generation.
  struct Key {
    quint64 generation = 0;
    int caret = -1;  // where Qt draws the caret now; -1 while it is hidden
    QPointF offset;
    int firstBlock = -1;
    QSize size;
    qreal pixelRatio = 1;
    bool operator==(const Key&) const = default;
  };
  struct Picture {
    Key key;
    QPixmap pixels;
    quint64 used = 0;
  };

  Key CurrentKey();
  const Picture* Find(const Key& key);
  void Keep();
  void Changed(QEvent::Type type);

  quint64 generation_ = 1;
  quint64 uses_ = 0;
  std::array<Picture, 2> pictures_;  // the caret shown and hidden
  bool keeping_ = false;
  bool keepScheduled_ = false;
  int drawings_ = 0;
};

}  // namespace gui::qt
