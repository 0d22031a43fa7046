/*
 * Registers the main window's class once per process and builds the window font from the system's
 * message font. RegisterFormClass has to run before any window of kFormClassName is created,
 * because Windows only creates windows of registered classes.
 */
#include "platform/gui/win32/win32_window_class.h"

#include "common/exception.h"
#include "platform/gui/win32/control_ids.h"

namespace gui::win32 {

// Passing null returns the handle of the running executable, so MAINICON is looked up in the
// .exe's own resources.
HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void RegisterFormClass(WNDPROC procedure) {
  // The function-local static runs the lambda only on the first call, so a PROCEDURE given on a
  // later call is ignored. If the lambda throws, the static stays uninitialised and the next call
  // tries again.
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The application icon; the system picks the image of each size from the group.
    windowClass.hIcon = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                      GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.lpszClassName = kFormClassName;
    if (RegisterClassExW(&windowClass) == 0) throw Exception("Класс окна TForm1 не зарегистрирован");
    return true;
  }();
  (void)registered;
}

HFONT CreateFormFont(int height) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  LOGFONTW face{};
  // If the system metrics cannot be read, the stock DEFAULT_GUI_FONT's face is used instead.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != 0)
    face = metrics.lfMessageFont;
  else
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  // Only the height is replaced; in LOGFONT a negative value is the character height and a
  // positive one the cell height.
  face.lfHeight = height;
  // A zero width lets the font mapper choose the width that matches the height.
  face.lfWidth = 0;
  return CreateFontIndirectW(&face);
}

}  // namespace gui::win32
