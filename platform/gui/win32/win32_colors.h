#pragma once
// Component colours on Win32: the colour a control is drawn in and the brush its
// background needs, owned and freed by the control.
#include <windows.h>

#include "platform/gui/controls.h"

namespace gui::win32 {

// The COLORREF of a component colour: plain 0x00BBGGRR as it is, a system colour
// (clBtnFace among them) from GetSysColor, clDefault as the given system colour.
COLORREF ResolveColor(TColor color, int defaultSysColor);

class ControlColors {
 public:
  ControlColors() = default;
  ~ControlColors();
  ControlColors(const ControlColors&) = delete;
  ControlColors& operator=(const ControlColors&) = delete;

  void SetBack(TColor color);
  void SetFont(TColor color) { font_ = color; }
  TColor Back() const { return back_; }
  TColor Font() const { return font_; }
  bool Custom() const { return back_ != clDefault || font_ != clDefault; }

  COLORREF BackRgb(int defaultSysColor) const { return ResolveColor(back_, defaultSysColor); }
  COLORREF FontRgb(int defaultSysColor) const { return ResolveColor(font_, defaultSysColor); }
  // The background brush; the system's own brush while no colour is set.
  HBRUSH BackBrush(int defaultSysColor) const;

 private:
  TColor back_ = clDefault;
  TColor font_ = clDefault;
  HBRUSH brush_ = nullptr;
};

}  // namespace gui::win32
