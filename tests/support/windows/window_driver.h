#pragma once
// Drives the real Quorvane.exe window from a test program, by window messages, the
// way a user would: start it with a chosen environment and current folder, find
// each control by its component name, click, tick, type, choose menu items, read
// the log, find and answer the modal box it shows, and take its exit code.
//
// Its verbs are the headless window's and the Qt fixture's, and a box is answered
// as there: armed before the click that shows it (AnswerNextBox). Clicks and menu
// choices are synchronous: they return once the handler has run to its end, an
// armed box answered on the way; without an answer armed they return as soon as
// the handler shows a modal box (HandlerEnded tells which), for a test that works
// the box itself (keys) and then calls Finish().
#include <windows.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/box_answer.h"
#include "tests/support/report_sections.h"

namespace windows_test {

using testsupport::Answer;
using testsupport::Sections;

using namespace std::chrono_literals;

// How long a step may take before the driver gives up: generous, since a step
// waits for Wine and for the handler, and never measured.
inline constexpr std::chrono::milliseconds kPatience = 60s;

// A build folder path (a Unix path under Wine, seen through drive Z:) as a Windows path.
std::wstring WindowsPath(std::string_view path);
// The folder of this test program.
std::wstring TestProgramFolder();
// The Quorvane.exe under test: %QUORVANE_EXE% when set, else the one beside this
// test program (the tests bundle, unpacked beside the program), else the one of
// this build.
std::wstring QuorvaneExePath();
// A program the tests start (hold_file_open.exe, ...): beside this test program,
// in the build folder and in the bundle alike.
std::wstring ToolPath(std::wstring_view fileName);

// Waits until the predicate holds; false when it still does not after `patience`.
template <class Predicate>
bool WaitUntil(Predicate predicate, std::chrono::milliseconds patience = kPatience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  while (!predicate()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// What a modal box showed before the driver answered it.
struct SeenBox {
  bool shown = false;  // a box came up
  std::string title;
  std::string text;                  // its static controls' texts, joined by "\n"
  std::vector<std::string> buttons;  // captions, in window order, with their '&' marks
  bool hasIcon = false;
  bool hasOkButton = false;  // a button with the dialog's IDOK, which Enter presses
};

// A modal box the program shows (message box, confirmation or error report).
class ModalBox {
 public:
  explicit ModalBox(HWND box) : box_(box) {}
  HWND Handle() const { return box_; }
  std::string Title() const;
  // The texts of its static controls, in window order, joined by "\n".
  std::string Text() const;
  // The captions of its push buttons, in window order, with their '&' marks.
  std::vector<std::string> Buttons() const;
  // True when it shows an icon (a static control holding one).
  bool HasIcon() const;
  // Answers it; the answer is posted, the box closes on the program's own thread.
  void Answer(testsupport::Answer answer) const;
  // Clicks the push button with this caption ('&' marks count).
  void Press(std::string_view caption) const;

 private:
  HWND box_;
};

struct LaunchOptions {
  std::wstring exe = QuorvaneExePath();
  std::wstring arguments;  // after the program's name on its command line
  std::wstring folder;     // the current folder; empty: the test's own
  // Variables to set (a value) or to remove (no value) in the test's own environment.
  // Under Wine the user locale (language and country names) is the one Wine was
  // started with; start the test program under LANG=... to choose it.
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> environment;
  // How long a click's or menu choice's handler may take before the driver gives
  // up on it: longer for handlers given very large inputs.
  std::chrono::milliseconds patience = kPatience;
};

class QuorvaneProcess {
 public:
  // Starts the program and waits until its main window is shown. Throws
  // std::runtime_error when it cannot be started or shows no window.
  explicit QuorvaneProcess(const LaunchOptions& options = {});
  // Ends the program if it still runs.
  ~QuorvaneProcess();
  QuorvaneProcess(const QuorvaneProcess&) = delete;
  QuorvaneProcess& operator=(const QuorvaneProcess&) = delete;

  HWND MainWindow() const { return main_; }
  DWORD ThreadId() const { return thread_; }
  // The control with this component name (Memo1, EditSearch, Button1, CheckBox2...).
  HWND Control(std::string_view name) const;
  // The component name of a control of the window; empty for any other window.
  std::string NameOf(HWND control) const;

  // Clicks a push button (BM_CLICK, as a mouse click).
  void Click(std::string_view button);
  // Chooses a menu item by its component name (MenuItem2 "Выход", ...).
  void ChooseMenuItem(std::string_view item);
  // True when the handler of the last click or menu choice has ended; false while
  // it shows a modal box (or still runs after the patience).
  bool HandlerEnded() const;
  // Waits until the handler of the last click or menu choice has ended.
  void Finish();

  // What a user does, by the window's own words; each returns as Click does.
  void TickOnly(Sections sections);
  void GetReport() { Click("Button1"); }                       // "Получить информацию"
  void SaveLog() { Click("Button2"); }                         // "Сохранить лог в файл"
  void ClearLog() { Click("ButtonClear"); }                    // "Очистить"
  void Search() { Click("ButtonSearch"); }                     // "Найти"
  // Puts TEXT into the search box, clicks "Найти" and answers the box with OK;
  // what the box said ("" when none was shown).
  std::string SearchFor(std::string_view text);
  void ChooseDarkTheme() { ChooseMenuItem("MenuItem5"); }   // "Тёмная тема"
  void ChooseLightTheme() { ChooseMenuItem("MenuItem4"); }  // "Светлая тема"
  void Exit() { ChooseMenuItem("MenuItem2"); }              // "Выход"

  void SetChecked(std::string_view box, bool checked);  // clicks it when it differs
  bool Checked(std::string_view box) const;
  void SetText(std::string_view control, std::string_view text);  // WM_SETTEXT
  std::string Text(std::string_view control) const;               // WM_GETTEXT
  // Types into the log box as a user does: replaces the selection at the end.
  void TypeIntoLog(std::string_view text);

  std::string LogText() const { return Text("Memo1"); }
  // The log's lines by the log's rules (cut at CR LF, no empty last piece).
  std::vector<std::string> LogLines() const;
  std::vector<std::string> SectionLines(std::string_view header) const {
    return testsupport::SectionOf(LogLines(), header);
  }

  // The control that has the keyboard focus in the program, or nullptr.
  HWND Focus() const;
  // Real keyboard input (SendInput): the program's window, or the box it shows,
  // is brought to the front, and the keys reach whatever has the focus there
  // through the system's input queue and the program's own message loop, the
  // dialog manager included. The keys of a chord are pressed in order and
  // released in reverse (PressKeys({VK_SHIFT, VK_TAB}) is Shift+Tab). Returns once
  // the input is queued: wait for its effect.
  void PressKeys(std::initializer_list<WORD> chord);
  void PressKey(WORD virtualKey) { PressKeys({virtualKey}); }
  // Types text as real keyboard input, one character after another.
  void TypeKeys(std::wstring_view text);
  // Makes the window, or the box it shows, the one in front that the keyboard
  // goes to.
  void BringToFront() const;

  // Arms an answer for the modal box the next click or menu choice shows; that
  // click returns once the box is answered and the handler has ended. Returns what
  // the box showed, filled by then (shown stays false when no box came up; the
  // answer is spent either way).
  std::shared_ptr<SeenBox> AnswerNextBox(Answer answer);

  // The modal box shown right now, if any.
  std::optional<ModalBox> CurrentBox() const;

  // The exit code once the process has ended; nullopt while it still runs after `patience`.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds patience = kPatience);
  HANDLE Process() const { return process_; }

 private:
  void SendAndWait(HWND target, UINT message, WPARAM wParam, LPARAM lParam);
  void AnswerArmedBox();

  struct ArmedAnswer {
    Answer answer;
    std::shared_ptr<SeenBox> seen;
  };
  std::optional<ArmedAnswer> armed_;

  std::chrono::milliseconds patience_;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND main_ = nullptr;
  DWORD thread_ = 0;
  std::thread pending_;
  std::shared_ptr<void> done_;  // event, set when the pending handler has returned
};

}  // namespace windows_test
