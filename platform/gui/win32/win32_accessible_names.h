#pragma once
// The name a screen reader says for a control whose caption does not name it (the
// log box and the search box show their contents), given with nothing shown, in
// the two documented ways a screen reader finds an edit control's name:
//  - a label: a static control right before the control in the window order (the
//    order of creation, which is also the tab order), created hidden. Active
//    Accessibility names an edit control by the static control before it, shown
//    or not; so does Wine's;
//  - the control's name annotated through the accessibility property service
//    (direct annotation), which Windows' own proxies take before any label. Wine 8
//    creates the service but answers the annotation with E_NOTIMPL.
// The label takes no tab stop and no control ID of the layout's; the service is
// created through COM, so the program does not link against oleacc.dll.
#include <windows.h>

#include <string_view>
#include <vector>

struct IAccPropServices;

namespace gui::win32 {

class AccessibleNames {
 public:
  // COM on this thread for the window's life, and the annotation service when the
  // system has one.
  AccessibleNames();
  ~AccessibleNames();
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;

  // The hidden label: call right before creating the control it names.
  void CreateLabel(HWND parent, std::string_view name);
  // The annotation, on the control once it exists.
  void Annotate(HWND control, std::string_view name);
  // Takes the annotations back, as the service asks, while the controls still exist.
  void Clear();

 private:
  bool comInitialized_ = false;
  IAccPropServices* service_ = nullptr;
  std::vector<HWND> annotated_;
};

}  // namespace gui::win32
