#pragma once
// What the screen shows of a window, read back as pixels, for tests that check
// colours as drawn.
#include <windows.h>

#include <vector>

namespace windows_test {

// What the screen shows in the window's rectangle, read back once.
class WindowPixels {
 public:
  explicit WindowPixels(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
    // For another process's window the redraw is only queued: until it has
    // painted, the screen still shows what was there before (a window of an
    // earlier test in the same place, say). Wait until nothing is left to paint.
    for (int i = 0; i < 1000 && NeedsPaint(window); ++i) Sleep(10);
    GetWindowRect(window, &rect_);
    const int width = rect_.right - rect_.left;
    const int height = rect_.bottom - rect_.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect_.left, rect_.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    pixels_.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }

  // The colour at a point of the screen, as a COLORREF.
  COLORREF At(POINT point) const {
    const int x = point.x - rect_.left;
    const int y = point.y - rect_.top;
    const int width = rect_.right - rect_.left;
    if (x < 0 || y < 0 || x >= width || y >= rect_.bottom - rect_.top) return CLR_INVALID;
    const DWORD bgrx = pixels_[static_cast<std::size_t>(y) * width + x];
    return RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF);
  }

  // True when some pixel inside the screen rectangle has exactly this colour.
  bool Holds(const RECT& area, COLORREF color) const {
    for (LONG y = area.top; y < area.bottom; ++y)
      for (LONG x = area.left; x < area.right; ++x)
        if (At({x, y}) == color) return true;
    return false;
  }

 private:
  static bool NeedsPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    bool pending = false;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
          if (!GetUpdateRect(child, nullptr, FALSE)) return TRUE;
          *reinterpret_cast<bool*>(found) = true;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&pending));
    return pending;
  }

  RECT rect_{};
  std::vector<DWORD> pixels_;
};

// A control's client area in screen coordinates.
inline RECT ScreenRect(HWND control) {
  RECT rect{};
  GetClientRect(control, &rect);
  MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace windows_test
