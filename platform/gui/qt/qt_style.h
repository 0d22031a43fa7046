#pragma once
#include <QProxyStyle>

namespace gui::qt {

// Fusion, with two changes:
//  - push buttons are filled with exactly their palette's button colour: Fusion's
//    gradient lightens a dark face, so a theme's colour would not show;
//  - what a user must tell apart meets WCAG 2.1 AA on the light and the dark
//    theme's colours: white text on the highlight behind selected text and the
//    highlighted menu item (4.5:1 and more), and the edges of the text boxes and
//    of a check box's square and the focus marks of boxes, check boxes and push
//    buttons (3:1 and more against what lies beside them). Fusion derives these
//    from the window's colour and its own highlight, too faint on a dark window.
class QuorvaneStyle final : public QProxyStyle {
 public:
  QuorvaneStyle();
  QPalette standardPalette() const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace gui::qt
