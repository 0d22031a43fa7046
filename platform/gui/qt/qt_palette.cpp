/*
 * Builds one fixed palette from a table of colours per role and gives it to the whole application.
 * OwnPalette fills the Active, Inactive and Disabled groups for each role in kRoles, the first two
 * alike. UseOwnPalette sets that palette application-wide and then again for each class a platform
 * theme can give its own palette; both rely on being called after the QApplication exists.
 */
#include "platform/gui/qt/qt_palette.h"

#include <QApplication>

namespace gui::qt {
namespace {

// A role's colour for the active and inactive groups, and a separate one for the disabled group.
struct RoleColors {
  QPalette::ColorRole role;
  QRgb active;  // also the inactive group's
  QRgb disabled;
};

// White on the highlight reads at 4.9:1; as a focus ring on the face, 4.3:1.
constexpr QRgb kHighlight = 0xFF2977A8;

// The table lists each role set; a role missing from it would keep the default QPalette's colour.
constexpr RoleColors kRoles[] = {
    {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
    {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
    {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
    {QPalette::Text, 0xFF000000, 0xFFBEBEBE},
    {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
    {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
    {QPalette::Highlight, kHighlight, 0xFF919191},
    {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
    {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
    {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
    {QPalette::NoRole, 0xFF000000, 0xFF000000},
    {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
    {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

// The classes Qt gives a platform theme's widget palettes to; a palette set for
// the whole application leaves those in force.
constexpr const char* kThemedClasses[] = {
    "QToolButton", "QAbstractButton", "QCheckBox", "QRadioButton", "QHeaderView",
    "QAbstractItemView", "QMessageBoxLabel", "QTabBar", "QLabel", "QGroupBox",
    "QMenu", "QMenuBar", "QTextEdit", "QTextControl", "QLineEdit",
};

}  // namespace

// QColor::fromRgba keeps each entry's alpha byte, so a table value may be partly transparent.
QPalette OwnPalette() {
  QPalette palette;
  for (const RoleColors& colors : kRoles) {
    palette.setColor(QPalette::Active, colors.role, QColor::fromRgba(colors.active));
    palette.setColor(QPalette::Inactive, colors.role, QColor::fromRgba(colors.active));
    palette.setColor(QPalette::Disabled, colors.role, QColor::fromRgba(colors.disabled));
  }
  return palette;
}

void UseOwnPalette() {
  const QPalette palette = OwnPalette();
  QApplication::setPalette(palette);
  // A per-class palette outranks the application-wide one, so each themed class must be given it
  // by name as well.
  for (const char* className : kThemedClasses) QApplication::setPalette(palette, className);
}

}  // namespace gui::qt
