/*
 * Drives a running copy of the program from outside, for tests under Windows and Wine.
 * QuorvaneProcess starts it with an edited environment block, waits for its main form, and then
 * finds controls by the names in Form1Layout. Clicks and menu commands are sent from a helper
 * thread with SendMessageTimeoutW, so the test thread can watch for a modal box while the handler
 * runs; the done_ event is signaled whenever no send is pending. A test arms an answer with
 * AnswerNextBox before acting, and SendAndWait then lets ModalBox record the box into the SeenBox
 * and answer it. ModalBox reads a box from its child windows or, where the system draws the
 * content itself, through Active Accessibility.
 */
#include "tests/support/windows/window_driver.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cwctype>
#include <stdexcept>

#include "app/main_window.h"
#include "common/report_log_text.h"
#include "platform/gui/win32/control_ids.h"
#include "platform/windows/wide_text.h"
#include "tests/support/windows/child_windows.h"

#ifndef QUORVANE_EXE_FROM_TESTS
// Last fallback of QuorvaneExePath; the build can define it as a path relative to the test
// program's folder.
#define QUORVANE_EXE_FROM_TESTS "Quorvane.exe"
#endif

namespace windows_test {
namespace {

using win::Utf8FromWide;
using win::WideFromUtf8;

// Names are cut at 255 characters, and a failing call yields an empty string because the buffer
// starts zeroed.
std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// Lengths must match first, then characters compare without case: "button" matches "Button", but
// "Buttons" does not.
bool SameText(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(x) == std::towlower(y);
         });
}

// Generous: the text of a log of a million lines crosses from the other process.
std::wstring WindowTextOf(HWND window) {
  constexpr UINT kWait = 5 * 60 * 1000;
  DWORD_PTR length = 0;
  // A window that does not answer in time gives empty text instead of an exception.
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kWait, &length) == 0) return {};
  // One extra character for the terminator that WM_GETTEXT writes: a length of 5 gives a buffer of
  // 6 and keeps at most 5 copied characters.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, kWait,
                      &copied);
  text.resize(std::min<std::size_t>(copied, text.size()));
  return text;
}

bool IsPushButton(HWND window) {
  if (!SameText(ClassName(window), L"Button")) return false;
  const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
  // Owner-drawn buttons count as push buttons; check boxes and radio buttons do not.
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

HWND FindMainWindow(DWORD processId) {
  for (HWND window : TopWindows()) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Returns the first visible top window of the process that has the form's class; hidden
    // windows are skipped.
    if (owner == processId && IsWindowVisible(window) && ClassName(window) == gui::win32::kFormClassName) return window;
  }
  return nullptr;
}

// The environment block of this process with the changes applied.
std::wstring EnvironmentBlock(const std::vector<std::pair<std::wstring, std::optional<std::wstring>>>& changes) {
  std::vector<std::wstring> entries;
  wchar_t* block = GetEnvironmentStringsW();
  // The block is a run of null-terminated entries that ends with an empty one.
  for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) entries.emplace_back(entry);
  FreeEnvironmentStringsW(block);
  for (const auto& [name, value] : changes) {
    // Entries starting with '=' are the per-drive folders, never a variable.
    std::erase_if(entries, [&name](const std::wstring& entry) {
      // The search starts at index 1, so a leading '=' is not taken as the end of a name. Names
      // compare without case, so a change to "PATH" removes "Path=...".
      const std::size_t equals = entry.find(L'=', 1);
      return equals != std::wstring::npos && SameText(std::wstring_view(entry).substr(0, equals), name);
    });
    // A nullopt value only removes the variable; a value replaces it with a new entry at the end.
    if (value) entries.push_back(name + L"=" + *value);
  }
  std::wstring result;
  for (const std::wstring& entry : entries) {
    result += entry;
    result += L'\0';
  }
  // The second null ends the block in the wide form that CREATE_UNICODE_ENVIRONMENT tells
  // CreateProcessW to expect.
  result += L'\0';
  return result;
}

void PostKey(HWND target, WORD virtualKey) {
  const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  // lParam holds repeat count 1 and the scan code from bit 16; the key-up also sets bits 30 and
  // 31, meaning the key was down and is now released.
  PostMessageW(target, WM_KEYDOWN, virtualKey, 1 | (static_cast<LPARAM>(scan) << 16));
  PostMessageW(target, WM_KEYUP, virtualKey, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
}

// What a box shows without a window of its own, as Active Accessibility tells it:
// Windows draws the text and the icon of a task dialog itself (DirectUI), where
// Wine uses static controls.
struct DrawnContent {
  std::vector<std::wstring> texts;
  bool graphic = false;
};

// Static text adds its nonempty accessible name to texts; a graphic only sets the flag.
void Note(IAccessible* element, VARIANT child, DrawnContent& content) {
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(element->get_accRole(child, &role)) && role.vt == VT_I4) {
    if (role.lVal == ROLE_SYSTEM_STATICTEXT) {
      BSTR name = nullptr;
      if (SUCCEEDED(element->get_accName(child, &name)) && name != nullptr) {
        if (SysStringLen(name) > 0) content.texts.emplace_back(name, SysStringLen(name));
        SysFreeString(name);
      }
    } else if (role.lVal == ROLE_SYSTEM_GRAPHIC) {
      content.graphic = true;
    }
  }
  VariantClear(&role);
}

void Walk(IAccessible* node, DrawnContent& content, int depth) {
  long count = 0;
  // The walk stops 10 levels below the box, and a node whose count fails or is zero ends its
  // branch.
  if (depth > 10 || FAILED(node->get_accChildCount(&count)) || count <= 0) return;
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  long got = 0;
  if (FAILED(AccessibleChildren(node, 0, count, children.data(), &got))) return;
  for (long i = 0; i < got; ++i) {
    VARIANT& child = children[static_cast<std::size_t>(i)];
    // Object children are noted and walked in turn; simple children, which have VT_I4 ids, are
    // asked of their parent.
    if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
      IAccessible* element = nullptr;
      if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&element)))) {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        Note(element, self, content);
        Walk(element, content, depth + 1);
        element->Release();
      }
    } else if (child.vt == VT_I4) {
      Note(node, child, content);
    }
    // For object children this releases the reference that AccessibleChildren handed out.
    VariantClear(&child);
  }
}

DrawnContent DrawnContentOf(HWND box) {
  DrawnContent content;
  // Uninitializes only if this call succeeded, which includes S_FALSE. A thread already in the
  // other apartment kind fails here and is left as it is.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IAccessible* root = nullptr;
  // The interface's ID from the header: MinGW's oleacc import library has
  // IID_IAccessible as a jump to oleacc.dll's copy, not the ID itself.
  if (SUCCEEDED(AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&root))) &&
      root != nullptr) {
    Walk(root, content, 0);
    root->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return content;
}

HWND FocusOf(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(thread, &info) == 0) return nullptr;
  return info.hwndFocus;
}

}  // namespace

// An absolute path with forward slashes moves to drive Z:, so "/tmp/a.txt" becomes "Z:\tmp\a.txt";
// any other path is only widened.
std::wstring WindowsPath(std::string_view path) {
  std::wstring wide = WideFromUtf8(path);
  if (!wide.empty() && wide.front() == L'/') {
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    wide.insert(0, L"Z:");
  }
  return wide;
}

std::wstring TestProgramFolder() {
  std::wstring path(32768, L'\0');
  // The returned length trims the 32768-character buffer down to the path.
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring QuorvaneExePath() {
  wchar_t value[MAX_PATH * 4] = {};
  const DWORD length = GetEnvironmentVariableW(L"QUORVANE_EXE", value, MAX_PATH * 4);
  // A length of MAX_PATH * 4 or more means the value did not fit, so it is ignored.
  if (length > 0 && length < MAX_PATH * 4) return value;
  // Otherwise an existing file named Quorvane.exe beside the test program is used; a folder with
  // that name does not count.
  const std::wstring beside = TestProgramFolder() + L"\\Quorvane.exe";
  const DWORD attributes = GetFileAttributesW(beside.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return beside;
  std::wstring ofTheBuild = WideFromUtf8(QUORVANE_EXE_FROM_TESTS);
  std::replace(ofTheBuild.begin(), ofTheBuild.end(), L'/', L'\\');
  return TestProgramFolder() + L"\\" + ofTheBuild;
}

std::wstring ToolPath(std::wstring_view fileName) { return TestProgramFolder() + L"\\" + std::wstring(fileName); }

std::string ModalBox::Title() const { return Utf8FromWide(WindowTextOf(box_)); }

// Visible static children come first, one per line. Only when there are none does it fall back to
// the accessible texts, which is how a drawn task dialog shows its text.
std::string ModalBox::Text() const {
  std::string text;
  for (HWND child : ChildWindows(box_)) {
    if (!SameText(ClassName(child), L"Static") || !IsWindowVisible(child)) continue;
    const std::wstring part = WindowTextOf(child);
    if (part.empty()) continue;
    if (!text.empty()) text += '\n';
    text += Utf8FromWide(part);
  }
  if (text.empty()) {
    for (const std::wstring& part : DrawnContentOf(box_).texts) {
      if (!text.empty()) text += '\n';
      text += Utf8FromWide(part);
    }
  }
  return text;
}

std::vector<std::string> ModalBox::Buttons() const {
  std::vector<std::string> captions;
  for (HWND child : ChildWindows(box_))
    if (IsPushButton(child) && IsWindowVisible(child)) captions.push_back(Utf8FromWide(WindowTextOf(child)));
  return captions;
}

// An icon is a static with SS_ICON style or a static that holds an icon; failing both, the drawn
// graphic decides.
bool ModalBox::HasIcon() const {
  for (HWND child : ChildWindows(box_)) {
    if (!SameText(ClassName(child), L"Static") || !IsWindowVisible(child)) continue;
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return true;
    if (SendMessageW(child, STM_GETICON, 0, 0) != 0) return true;
  }
  return DrawnContentOf(box_).graphic;
}

// Matches the caption exactly and with case; the click is posted, so it happens after this
// returns.
void ModalBox::Press(std::string_view caption) const {
  const std::wstring wanted = WideFromUtf8(caption);
  for (HWND child : ChildWindows(box_)) {
    if (IsPushButton(child) && WindowTextOf(child) == wanted) {
      PostMessageW(child, BM_CLICK, 0, 0);
      return;
    }
  }
  throw std::runtime_error("no button \"" + std::string(caption) + "\" in the box \"" + Title() + "\"");
}

void ModalBox::Answer(testsupport::Answer answer) const {
  auto pressId = [this](int id) {
    // Tries a direct dialog item first, then a push button with that id among ChildWindows.
    HWND button = GetDlgItem(box_, id);
    // Windows keeps the buttons of a task dialog deeper down, in its DirectUI host.
    for (HWND child : ChildWindows(box_))
      if (button == nullptr && IsPushButton(child) && GetDlgCtrlID(child) == id) button = child;
    if (button != nullptr) {
      PostMessageW(button, BM_CLICK, 0, 0);
    } else if (!Buttons().empty()) {
      // A task dialog's own way to have one of its buttons clicked.
      PostMessageW(box_, TDM_CLICK_BUTTON, static_cast<WPARAM>(id), 0);
    } else {
      throw std::runtime_error("the box \"" + Title() + "\" has no button " + std::to_string(id));
    }
  };
  // Keys go to the focused window when it is the box or inside it; otherwise they go to the box.
  auto focused = [this] {
    HWND focus = FocusOf(GetWindowThreadProcessId(box_, nullptr));
    return focus != nullptr && (focus == box_ || IsChild(box_, focus)) ? focus : box_;
  };
  switch (answer) {
    case Answer::Ok:
      pressId(IDOK);
      break;
    case Answer::Yes:
      pressId(IDYES);
      break;
    case Answer::No:
      pressId(IDNO);
      break;
    case Answer::Escape:
      PostKey(focused(), VK_ESCAPE);
      break;
    case Answer::Enter:
      PostKey(focused(), VK_RETURN);
      break;
    case Answer::CloseBox:
      // The same command the title bar's close box sends.
      PostMessageW(box_, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
}

QuorvaneProcess::QuorvaneProcess(const LaunchOptions& options) : patience_(options.patience) {
  // Starts signaled, which means no send is pending.
  done_.reset(CreateEventW(nullptr, TRUE, TRUE, nullptr), CloseHandle);
  std::wstring commandLine = L"\"" + options.exe + L"\"";
  if (!options.arguments.empty()) commandLine += L" " + options.arguments;
  std::wstring environment = EnvironmentBlock(options.environment);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Wine, busy with a program that has just ended, now and then refuses a start
  // with ERROR_INTERNAL_ERROR; a moment later it starts.
  for (int attempt = 1;; ++attempt) {
    // commandLine must be writable for CreateProcessW; environment.data() is the block built
    // above.
    if (CreateProcessW(options.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                       environment.data(), options.folder.empty() ? nullptr : options.folder.c_str(), &startup,
                       &info) != 0)
      break;
    const DWORD error = GetLastError();
    // Only ERROR_INTERNAL_ERROR is retried, up to five attempts 200 ms apart; any other error
    // throws at once.
    if (error != ERROR_INTERNAL_ERROR || attempt == 5)
      throw std::runtime_error("cannot start " + Utf8FromWide(options.exe) + " (error " + std::to_string(error) + ")");
    Sleep(200);
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  processId_ = info.dwProcessId;
  // Stops waiting early if the process exits before showing its form; main_ then stays null and
  // the constructor throws below.
  const bool shown = WaitUntil([this] {
    main_ = FindMainWindow(processId_);
    return main_ != nullptr || WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
  });
  if (!shown || main_ == nullptr) throw std::runtime_error("Quorvane.exe showed no window");
  // Every later box and focus lookup uses this thread of the form.
  thread_ = GetWindowThreadProcessId(main_, nullptr);
}

QuorvaneProcess::~QuorvaneProcess() {
  // A process still running is ended with exit code 1, with up to 30 seconds allowed for it to go.
  if (process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 30000);
  }
  if (pending_.joinable()) {
    // A message sent to a process that was ended may never come back; the
    // sending thread owns what it uses and is left to finish on its own.
    if (WaitForSingleObject(done_.get(), 5000) == WAIT_OBJECT_0)
      pending_.join();
    else
      pending_.detach();
  }
  if (process_ != nullptr) CloseHandle(process_);
}

HWND QuorvaneProcess::Control(std::string_view name) const {
  // An id of 0 from the layout means the name is unknown.
  const int id = gui::win32::ControlIdOf(Form1Layout(), name);
  HWND control = id != 0 ? GetDlgItem(main_, id) : nullptr;
  if (control == nullptr) throw std::runtime_error("no control " + std::string(name) + " in the window");
  return control;
}

std::string QuorvaneProcess::NameOf(HWND control) const {
  // Only direct children of the main form have names; anything else gives an empty string.
  if (control == nullptr || GetParent(control) != main_) return {};
  const int id = GetDlgCtrlID(control);
  const gui::FormLayout& layout = Form1Layout();
  for (std::size_t i = 0; i < layout.controls.size(); ++i)
    if (gui::win32::ControlId(i) == id) return std::string(layout.controls[i].name);
  return {};
}

void QuorvaneProcess::SendAndWait(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  // Finish first keeps a single send in flight. Resetting before the thread starts stops a stale
  // signal from ending the wait, and the thread holds its own copy of done_, so the event outlives
  // a detached thread.
  Finish();
  ResetEvent(done_.get());
  pending_ = std::thread([target, message, wParam, lParam, done = done_] {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(target, message, wParam, lParam, SMTO_NORMAL, 10 * 60 * 1000, &result);
    SetEvent(done.get());
  });
  bool ended = false;
  // Returns when the handler has returned, when a box appears, or after patience_. A handler
  // blocked inside the box is still running at that point.
  WaitUntil(
      [&] {
        ended = WaitForSingleObject(done_.get(), 0) == WAIT_OBJECT_0;
        return ended || CurrentBox().has_value();
      },
      patience_);
  // Joined only once it has ended; a thread still held by a box is left for AnswerArmedBox and
  // Finish.
  if (ended) pending_.join();
  AnswerArmedBox();
}

std::shared_ptr<SeenBox> QuorvaneProcess::AnswerNextBox(Answer answer) {
  // Must be called before the action that shows the box; the SeenBox keeps shown false when no box
  // was answered.
  armed_ = ArmedAnswer{answer, std::make_shared<SeenBox>()};
  return armed_->seen;
}

void QuorvaneProcess::AnswerArmedBox() {
  if (!armed_) return;
  // Taken and cleared first, so each armed answer is used at most once, even if reading the box
  // throws.
  const ArmedAnswer armed = std::move(*armed_);
  armed_.reset();
  // If the handler has already returned, any visible box is not this action's, so nothing is
  // answered.
  const std::optional<ModalBox> box = HandlerEnded() ? std::nullopt : CurrentBox();
  if (!box) return;
  SeenBox& seen = *armed.seen;
  seen.shown = true;
  seen.title = box->Title();
  seen.text = box->Text();
  seen.buttons = box->Buttons();
  seen.hasIcon = box->HasIcon();
  seen.hasOkButton = GetDlgItem(box->Handle(), IDOK) != nullptr;
  box->Answer(armed.answer);
  // Once answered, the handler should return; Finish waits up to patience_ and throws if it does
  // not.
  Finish();
}

void QuorvaneProcess::Click(std::string_view button) { SendAndWait(Control(button), BM_CLICK, 0, 0); }

void QuorvaneProcess::ChooseMenuItem(std::string_view item) {
  const int id = gui::win32::MenuItemIdOf(Form1Layout(), item);
  if (id == 0) throw std::runtime_error("no menu item " + std::string(item));
  // What the menu sends when an item is chosen.
  SendAndWait(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

bool QuorvaneProcess::HandlerEnded() const { return WaitForSingleObject(done_.get(), 0) == WAIT_OBJECT_0; }

void QuorvaneProcess::Finish() {
  if (!pending_.joinable()) return;
  if (WaitForSingleObject(done_.get(), static_cast<DWORD>(patience_.count())) != WAIT_OBJECT_0)
    throw std::runtime_error("the handler did not end");
  pending_.join();
}

void QuorvaneProcess::TickOnly(Sections sections) {
  SetChecked("CheckBox1", sections.localization);
  SetChecked("CheckBox2", sections.processes);
  SetChecked("CheckBox3", sections.services);
}

// An Ok answer is armed before Search, so a box shown by the search is read and closed; the text
// is empty when no box appeared.
std::string QuorvaneProcess::SearchFor(std::string_view text) {
  SetText("EditSearch", text);
  const auto seen = AnswerNextBox(Answer::Ok);
  Search();
  return seen->text;
}

void QuorvaneProcess::SetChecked(std::string_view box, bool checked) {
  // Clicks only when the current state differs from the one wanted.
  if (Checked(box) != checked) Click(box);
}

bool QuorvaneProcess::Checked(std::string_view box) const {
  return SendMessageW(Control(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void QuorvaneProcess::SetText(std::string_view control, std::string_view text) {
  const std::wstring wide = WideFromUtf8(text);
  // Sent directly rather than through SendAndWait, so no box is watched for.
  SendMessageW(Control(control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::string QuorvaneProcess::Text(std::string_view control) const { return Utf8FromWide(WindowTextOf(Control(control))); }

void QuorvaneProcess::TypeIntoLog(std::string_view text) {
  HWND memo = Control("Memo1");
  const std::wstring wide = WideFromUtf8(text);
  // An empty selection at the end places the replacement after the existing text; TRUE makes the
  // change undoable.
  const LRESULT length = SendMessageW(memo, WM_GETTEXTLENGTH, 0, 0);
  SendMessageW(memo, EM_SETSEL, static_cast<WPARAM>(length), length);
  SendMessageW(memo, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::vector<std::string> QuorvaneProcess::LogLines() const {
  ReportLogText log;
  log.Assign(LogText());
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < log.Count(); ++i) lines.emplace_back(log.Line(i));
  return lines;
}

HWND QuorvaneProcess::Focus() const { return FocusOf(thread_); }

void QuorvaneProcess::BringToFront() const {
  const std::optional<ModalBox> box = CurrentBox();
  // The open box, if there is one, must come to the front; otherwise the form does.
  const HWND front = box ? box->Handle() : main_;
  if (GetForegroundWindow() == front) return;
  SetForegroundWindow(front);
  const auto inFront = [front] { return GetForegroundWindow() == front; };
  if (WaitUntil(inFront, 2s)) return;
  // Windows lets only the process in front hand the front on (a console window is
  // in front while the tests run there): share the input of its thread meanwhile.
  const DWORD own = GetCurrentThreadId();
  const DWORD holder = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  // Attaching is skipped when there is no foreground thread or it is this one; the second attempt
  // then runs unattached.
  const bool attached = holder != 0 && holder != own && AttachThreadInput(own, holder, TRUE);
  SetForegroundWindow(front);
  BringWindowToTop(front);
  if (attached) AttachThreadInput(own, holder, FALSE);
  if (!WaitUntil(inFront)) throw std::runtime_error("the program's window did not come to the front");
}

void QuorvaneProcess::PressKeys(std::initializer_list<WORD> chord) {
  BringToFront();
  std::vector<INPUT> inputs;
  auto key = [&inputs](WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  // Keys go down in the given order and up in reverse: {VK_CONTROL, 'F'} sends Ctrl down, F down,
  // F up, Ctrl up, all in one SendInput call.
  for (WORD virtualKey : chord) key(virtualKey, 0);
  for (auto it = std::rbegin(chord); it != std::rend(chord); ++it) key(*it, KEYEVENTF_KEYUP);
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
    throw std::runtime_error("the keys were not sent (error " + std::to_string(GetLastError()) + ")");
}

void QuorvaneProcess::TypeKeys(std::wstring_view text) {
  BringToFront();
  std::vector<INPUT> inputs;
  for (wchar_t character : text) {
    // Each UTF-16 unit goes as a Unicode down and up pair, so typing does not depend on the
    // keyboard layout; a surrogate pair goes as two units.
    for (DWORD flags : {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = character;
      input.ki.dwFlags = flags;
      inputs.push_back(input);
    }
  }
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
    throw std::runtime_error("the text was not typed (error " + std::to_string(GetLastError()) + ")");
}

std::optional<ModalBox> QuorvaneProcess::CurrentBox() const {
  for (HWND window : ThreadWindows(thread_))
    if (window != main_ && IsWindowVisible(window) && ClassName(window) == L"#32770") return ModalBox(window);
  return std::nullopt;
}

std::optional<DWORD> QuorvaneProcess::WaitForExit(std::chrono::milliseconds patience) {
  // On a timeout nothing is returned. After the exit, a pending send is joined through Finish
  // before the exit code is read.
  if (WaitForSingleObject(process_, static_cast<DWORD>(patience.count())) != WAIT_OBJECT_0) return std::nullopt;
  Finish();
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

}  // namespace windows_test
