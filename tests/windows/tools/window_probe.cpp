// Starts Quorvane.exe and answers questions about its window, one line in and
// one JSON line out, for as long as its standard input stays open. It lets a
// program outside Wine (the random-input monkey) watch the real window without
// starting Wine for every question.
//
//   start EXE|FOLDER|TEMP   starts EXE in FOLDER with TEMP and TMP set to TEMP;
//                           answers once its main window shows
//   state                   the process, its window, the box or menu it shows,
//                           the stored theme, and whether Wine's crash dialog is up
//   text NAME               the text of the control of that component name
//   kill                    ends the process (after a finding, to clean up)
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/gui/win32/control_ids.h"
#include "platform/windows/wide_text.h"
#include "tests/support/windows/child_windows.h"

namespace {

using win::Utf8FromWide;
using win::WideFromUtf8;
using windows_test::ChildWindows;

// The one program the probe watches, shared by every command: Start sets all three and State, text
// and kill read them; a new start drops the old handle without ending that process.
HANDLE process = nullptr;
DWORD processId = 0;
HWND mainWindow = nullptr;

// The class name is cut to 255 characters, and it is empty if the call fails, because the buffer
// starts zeroed.
std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// Reads a window's text through timed messages so that a hung program cannot stall the probe; if
// the length request gets no answer within five seconds, the text is empty.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) == 0) return {};
  // One more character than the length, for the terminating null that WM_GETTEXT writes.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                      &copied);
  // The copied count leaves out the null, so this trims it; the clamp guards against a count
  // larger than the buffer.
  text.resize(copied < text.size() ? copied : text.size());
  return text;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Quoted(const std::wstring& text) { return Quoted(Utf8FromWide(text)); }

std::string RectJson(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "[%ld,%ld,%ld,%ld]", r.left, r.top, r.right, r.bottom);
  return text;
}

std::string PointJson(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "[%d,%d]", x, y);
  return text;
}

// The visible top-level windows of the program, its main window excluded.
std::vector<HWND> OtherWindows() {
  // EnumWindows takes a plain function pointer, so the lambda captures nothing and reaches its
  // result vector through the LPARAM; the process ID and main window it compares against are the
  // globals.
  struct Search {
    std::vector<HWND> found;
  } search;
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && window != mainWindow && IsWindowVisible(window))
          reinterpret_cast<Search*>(data)->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Walks all top-level windows from the top of the z-order and takes the first one of this process
// that has the form's class; the result is null until the program has created that window.
HWND FindMainWindow() {
  for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId && ClassName(window) == gui::win32::kFormClassName) return window;
  }
  return nullptr;
}

// A point of the window's title bar where a click hits its close box, found by
// asking the window itself.
std::string CloseBoxPoint(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  // The scanned band ends 2 pixels below the caption height plus the sizing frame, measured from
  // the window's top.
  const int captionBottom = frame.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) + 2;
  // Scans the band in 2-pixel steps, rows from top to bottom and each row leftwards from the right
  // edge for up to 80 pixels, asking the window for the hit code of each point; the first
  // close-box hit wins.
  for (int y = frame.top + 2; y < captionBottom; y += 2) {
    for (int x = frame.right - 2; x > frame.right - 80 && x > frame.left; x -= 2) {
      DWORD_PTR hit = 0;
      // A hung window gives no hit code, and the point is then reported as JSON null, as it is
      // when no close box is found.
      if (SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit) == 0)
        return "null";
      // The point moves 3 pixels left and 3 down from the first hit, toward the inside of the box,
      // because the scan reaches the box from its top-right.
      if (hit == HTCLOSE) return PointJson(x - 3, y + 3);
    }
  }
  return "null";
}

// Works like CloseBoxPoint, but along one row at mid-caption height and up to 120 pixels from the
// right edge; the point is moved 4 pixels left of the first maximize-box hit.
std::string MaximizeBoxPoint(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  const int y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  for (int x = frame.right - 2; x > frame.right - 120 && x > frame.left; x -= 2) {
    DWORD_PTR hit = 0;
    if (SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit) == 0)
      return "null";
    if (hit == HTMAXBUTTON) return PointJson(x - 4, y);
  }
  return "null";
}

// Describes one box as JSON: its title, class, screen rectangle, the text of its visible Static
// children joined by newlines with empty ones skipped, the text and rectangle of each visible
// button, and its close-box point.
std::string BoxJson(HWND box) {
  std::string buttons;
  std::string text;
  for (HWND child : ChildWindows(box)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring kind = ClassName(child);
    // Class names are compared without regard to case.
    if (CompareStringOrdinal(kind.c_str(), -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
      RECT r{};
      GetWindowRect(child, &r);
      if (!buttons.empty()) buttons += ",";
      buttons += "{\"text\":" + Quoted(TextOf(child)) + ",\"rect\":" + RectJson(r) + "}";
    } else if (CompareStringOrdinal(kind.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
      const std::wstring part = TextOf(child);
      if (part.empty()) continue;
      if (!text.empty()) text += "\n";
      text += Utf8FromWide(part);
    }
  }
  RECT r{};
  GetWindowRect(box, &r);
  return "{\"title\":" + Quoted(TextOf(box)) + ",\"class\":" + Quoted(ClassName(box)) + ",\"rect\":" + RectJson(r) +
         ",\"text\":" + Quoted(text) + ",\"buttons\":[" + buttons + "],\"close\":" + CloseBoxPoint(box) + "}";
}

// Wine starts winedbg for a process that crashes; its dialog or the debugger
// itself is the sign.
bool CrashDialogUp() {
  bool found = false;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  // Any process named winedbg.exe in the snapshot counts, whether or not it was started for this
  // program; a failed snapshot reads as no crash.
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (CompareStringOrdinal(entry.szExeFile, -1, L"winedbg.exe", -1, TRUE) == CSTR_EQUAL) found = true;
  CloseHandle(snapshot);
  return found;
}

// The stored theme: the value's type and its bytes, as the registry holds them.
std::string ThemeJson() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tamsquill\\Theme", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return "null";
  // A value longer than 64 bytes makes the query fail, and the theme is then reported as null, as
  // it is when the key or the value is missing.
  BYTE data[64] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  const LONG result = RegQueryValueExW(key, L"DarkTheme", nullptr, &type, data, &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return "null";
  std::string bytes;
  for (DWORD i = 0; i < size && i < sizeof data; ++i) {
    if (i > 0) bytes += ',';
    bytes += std::to_string(data[i]);
  }
  // The type is the registry's type number; for example, a REG_DWORD (type 4) holding 1 comes out
  // as {"type":4,"bytes":[1,0,0,0]}.
  return "{\"type\":" + std::to_string(type) + ",\"bytes\":[" + bytes + "]}";
}

// Names the control that has keyboard focus in the main window's thread; the name is empty when
// there is no main window, the thread info cannot be read, or nothing has focus.
std::string FocusName() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (mainWindow == nullptr || GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow, nullptr), &info) == 0) return "";
  if (info.hwndFocus == nullptr) return "";
  // A direct child of the main window is matched by its dialog ID against the IDs that the
  // layout's controls get from their index, which gives its component name.
  if (GetParent(info.hwndFocus) == mainWindow) {
    const int id = GetDlgCtrlID(info.hwndFocus);
    const gui::FormLayout& layout = Form1Layout();
    for (std::size_t i = 0; i < layout.controls.size(); ++i)
      if (gui::win32::ControlId(i) == id) return std::string(layout.controls[i].name);
  }
  // Any other focused window, such as a box's button or a child whose ID matches no layout entry,
  // is named by its window class.
  return Utf8FromWide(ClassName(info.hwndFocus));
}

// A menu open, or the menu bar taking the keys after Alt.
bool InMenuMode() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return mainWindow != nullptr && GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow, nullptr), &info) != 0 &&
         (info.flags & GUI_INMENUMODE) != 0;
}

// Builds the JSON object for the state command; the main window's details are given only while the
// process runs and the window still exists, otherwise client is null and those keys are left out.
std::string State() {
  std::string out = "{";
  DWORD code = STILL_ACTIVE;
  // A zero-time wait that times out means the process is still running; exit is a number only
  // after the process has ended, and null before any start.
  const bool alive = process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  if (process != nullptr && !alive) GetExitCodeProcess(process, &code);
  out += "\"alive\":" + std::string(alive ? "true" : "false");
  out += ",\"exit\":" + (process != nullptr && !alive ? std::to_string(code) : std::string("null"));
  out += ",\"crash\":" + std::string(CrashDialogUp() ? "true" : "false");
  out += ",\"theme\":" + ThemeJson();
  if (alive && mainWindow != nullptr && IsWindow(mainWindow)) {
    RECT client{};
    GetClientRect(mainWindow, &client);
    POINT origin{0, 0};
    ClientToScreen(mainWindow, &origin);
    RECT frame{};
    GetWindowRect(mainWindow, &frame);
    out += ",\"client\":" + PointJson(client.right - client.left, client.bottom - client.top);
    out += ",\"origin\":" + PointJson(origin.x, origin.y);
    out += ",\"frame\":" + RectJson(frame);
    // The menu bar height comes from the system metrics and is not measured from the window.
    out += ",\"menubar\":" + std::to_string(GetSystemMetrics(SM_CYMENU));
    out += ",\"iconic\":" + std::string(IsIconic(mainWindow) ? "true" : "false");
    out += ",\"zoomed\":" + std::string(IsZoomed(mainWindow) ? "true" : "false");
    out += ",\"enabled\":" + std::string(IsWindowEnabled(mainWindow) ? "true" : "false");
    out += ",\"close\":" + CloseBoxPoint(mainWindow);
    out += ",\"maximize\":" + MaximizeBoxPoint(mainWindow);
    out += ",\"focus\":" + Quoted(FocusName());
    out += ",\"menu_mode\":" + std::string(InMenuMode() ? "true" : "false");
    // The log box's length in characters; it is 0 if the control is missing or does not answer in
    // time.
    const HWND memo = GetDlgItem(mainWindow, gui::win32::ControlIdOf(Form1Layout(), "Memo1"));
    DWORD_PTR length = 0;
    if (memo != nullptr) SendMessageTimeoutW(memo, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    out += ",\"memo\":" + std::to_string(length);
  } else {
    out += ",\"client\":null";
  }
  std::string boxes;
  std::string popups;
  // Among the process's other visible top-level windows, those of class #32768, the menu window
  // class, are listed as popup rectangles and all others as boxes.
  if (alive) {
    for (HWND window : OtherWindows()) {
      const std::wstring kind = ClassName(window);
      RECT r{};
      GetWindowRect(window, &r);
      if (kind == L"#32768") {
        if (!popups.empty()) popups += ",";
        popups += RectJson(r);
      } else {
        if (!boxes.empty()) boxes += ",";
        boxes += BoxJson(window);
      }
    }
  }
  out += ",\"boxes\":[" + boxes + "],\"popups\":[" + popups + "]";
  return out + "}";
}

// Handles "start EXE|FOLDER|TEMP": the first two bars split the fields and TEMP takes the rest, so
// "a.exe|C:\run|C:\tmp" starts a.exe in C:\run with TEMP and TMP set to C:\tmp; fewer than two
// bars gives a usage error.
std::string Start(const std::string& arguments) {
  const std::size_t first = arguments.find('|');
  const std::size_t second = arguments.find('|', first + 1);
  if (first == std::string::npos || second == std::string::npos) return "{\"ok\":false,\"error\":\"usage\"}";
  const std::wstring exe = WideFromUtf8(arguments.substr(0, first));
  const std::wstring folder = WideFromUtf8(arguments.substr(first + 1, second - first - 1));
  const std::wstring temp = WideFromUtf8(arguments.substr(second + 1));
  // Only the handle of an earlier process is closed; that process keeps running.
  if (process != nullptr) CloseHandle(process);
  process = nullptr;
  mainWindow = nullptr;
  // The variables are set in the probe's own environment, which the child inherits because
  // CreateProcessW gets no environment block.
  SetEnvironmentVariableW(L"TEMP", temp.c_str());
  SetEnvironmentVariableW(L"TMP", temp.c_str());
  // The command line holds only the quoted program path and no arguments; CreateProcessW needs a
  // writable buffer, hence data().
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                     &info) == 0)
    return "{\"ok\":false,\"error\":\"CreateProcess " + std::to_string(GetLastError()) + "\"}";
  CloseHandle(info.hThread);
  process = info.hProcess;
  processId = info.dwProcessId;
  // Polls up to 3000 times at 20 ms, about a minute, until the main window is visible, and gives
  // up early if the process ends.
  for (int i = 0; i < 3000; ++i) {
    mainWindow = FindMainWindow();
    if (mainWindow != nullptr && IsWindowVisible(mainWindow)) return "{\"ok\":true}";
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return "{\"ok\":false,\"error\":\"ended at start\"}";
    Sleep(20);
  }
  return "{\"ok\":false,\"error\":\"no window\"}";
}

}  // namespace

// Reads commands until standard input closes and writes one JSON line for each input line.
int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    // Drops a trailing carriage return so that lines sent with CR LF endings still match the
    // commands.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string answer;
    if (line.rfind("start ", 0) == 0) {
      answer = Start(line.substr(6));
    } else if (line == "state") {
      answer = State();
    } else if (line.rfind("text ", 0) == 0) {
      // An unknown component name gives ID 0, and the answer is then text null, as it is before
      // any start.
      const int id = gui::win32::ControlIdOf(Form1Layout(), line.substr(5));
      const HWND control = mainWindow != nullptr && id != 0 ? GetDlgItem(mainWindow, id) : nullptr;
      answer = control != nullptr ? "{\"text\":" + Quoted(TextOf(control)) + "}" : "{\"text\":null}";
    } else if (line == "kill") {
      // Terminates the process with exit code 1 only if it is still running; the answer is ok
      // either way.
      if (process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 1);
      answer = "{\"ok\":true}";
    } else {
      // Any other line is echoed back as the error.
      answer = "{\"ok\":false,\"error\":" + Quoted(line) + "}";
    }
    std::fputs((answer + "\n").c_str(), stdout);
    // Each answer is flushed at once so the reader at the other end of the pipe gets it without
    // waiting.
    std::fflush(stdout);
  }
  return 0;
}
