#pragma once
// A window's stored layout as plain data, and its scaling to the screen density.
#include <span>
#include <string_view>

namespace gui {

enum class ControlKind { Memo, Edit, Button, CheckBox };

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  Bounds bounds;
  std::string_view text;     // caption, or the memo's stored lines
  int tabOrder;
  std::string_view onClick;  // handler name, empty when none
  // What a screen reader calls a control whose caption does not name it (the
  // log box and the search box show their contents, not a caption); shown
  // nowhere. Empty: the caption names it.
  std::string_view accessibleName;
};

struct MenuItemLayout {
  std::string_view name;
  std::string_view parent;   // empty for a menu of the bar
  std::string_view caption;
  std::string_view onClick;
};

struct FormLayout {
  std::string_view name;
  std::string_view caption;
  int left;                  // screen position, never scaled
  int top;
  int clientWidth;
  int clientHeight;
  int designPPI;
  int fontHeight;            // negative: character height in pixels
  std::string_view menuName;
  std::string_view onCreate;
  std::span<const ControlLayout> controls;
  std::span<const MenuItemLayout> menu;
};

// The window's sizes at a screen density, as the window is built from it.
struct ScaledForm {
  int clientWidth;
  int clientHeight;
  int fontHeight;
};

// Scales a length by ppi/designPPI to the nearest pixel, an exact half going to
// the even neighbour.
int ScaleLength(int length, int ppi, int designPPI);
Bounds ScaleBounds(const Bounds& bounds, int ppi, int designPPI);
ScaledForm ScaleForm(const FormLayout& layout, int ppi);

}  // namespace gui
