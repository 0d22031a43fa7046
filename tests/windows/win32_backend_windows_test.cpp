// The Win32 back end in this process: the window built from the stored layout, its
// font, the log box's writes, and the colours each control is really drawn in.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "platform/gui/win32/win32_controls.h"
#include "platform/gui/win32/win32_form.h"
#include "platform/gui/win32/win32_widget_set.h"
#include "tests/support/windows/window_driver.h"

namespace {

using gui::TColor;

// Each test builds a fresh main form from the stored layout through the Win32 widget set and keeps
// the form's window handle, so that messages can be sent straight to it.
class Win32Backend : public testing::Test {
 protected:
  void SetUp() override {
    form_ = widgets_.CreateForm(Form1Layout());
    window_ = dynamic_cast<gui::win32::Win32Form&>(*form_).Handle();
  }
  // The form is destroyed here, while the widget set that made it still exists.
  void TearDown() override { form_.reset(); }
  template <class T>
  T& Component(const char* name) {
    T* component = form_->Find<T>(name);
    if (component == nullptr) throw std::runtime_error(name);
    return *component;
  }
  // The control's window; the log box's is its widget's.
  HWND Handle(const char* name) {
    gui::TControl& control = Component<gui::TControl>(name);
    if (auto* memo = dynamic_cast<gui::TMemo*>(&control))
      return dynamic_cast<gui::win32::Win32Control&>(memo->Widget()).Handle();
    // Every other control must itself be a Win32 control; a dynamic_cast on a reference throws
    // std::bad_cast otherwise.
    return dynamic_cast<gui::win32::Win32Control&>(control).Handle();
  }

  gui::win32::Win32WidgetSet widgets_;
  std::unique_ptr<gui::TForm> form_;
  HWND window_ = nullptr;
};

// What a control's background and text come out as: painted into a bitmap of its
// own size the way the system paints it, background sampled inside the border.
class Canvas {
 public:
  // Sets up a memory DC with a colour bitmap of the given size; the bitmap is made compatible with
  // the screen because one made from a fresh memory DC would be monochrome.
  Canvas(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    HDC screen = GetDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    // The old bitmap is selected back first because a bitmap that is still selected into a DC
    // cannot be deleted.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

COLORREF BrushColor(HBRUSH brush) {
  LOGBRUSH log{};
  GetObjectW(brush, sizeof log, &log);
  return log.lbColor;
}

TEST_F(Win32Backend, EveryControlHasTheNinePointUserInterfaceFont) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  HDC screen = GetDC(nullptr);
  const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  for (const gui::ControlLayout& control : Form1Layout().controls) {
    SCOPED_TRACE(std::string(control.name));
    auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(std::string(control.name).c_str()), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW face{};
    ASSERT_TRUE(GetObjectW(font, sizeof face, &face));
    // The expected height is negative, meaning a character height in pixels: at 96 pixels per
    // inch, 9 points is MulDiv(9, 96, 72) = 12, so the height is -12.
    EXPECT_EQ(face.lfHeight, -MulDiv(9, ppi, 72));
    EXPECT_STREQ(face.lfFaceName, metrics.lfMessageFont.lfFaceName);
  }
}

TEST_F(Win32Backend, LogBoxTakesALongReportWhole) {
  auto& memo = Component<gui::TMemo>("Memo1");
  HWND edit = Handle("Memo1");
  // Far beyond the edit control's default limit of about 30,000 characters.
  memo.Clear();
  memo.Flush();
  memo.Lines.Add("Программа готова к работе.");
  memo.Flush();
  // The ready line plus 20,000 numbered lines, each ended by CR LF, is the text the widget must
  // hold.
  std::string expected = "Программа готова к работе.\r\n";
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "строка " + std::to_string(i);
    memo.Lines.Add(line);
    expected += line + "\r\n";
  }
  memo.Flush();
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 20002);  // a trailing CR LF counts one more
  EXPECT_EQ(memo.Text(), expected);
  // What the widget holds, read back from it after a user edit.
  const LRESULT end = GetWindowTextLengthW(edit);
  // Putting both ends of the selection at the end of the text places the caret there, so the
  // replacement appends the typed text.
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"ввод"));
  EXPECT_EQ(memo.Text(), expected + "ввод");
  // The typed text counts as its own last line: the ready line, 20,000 lines and "ввод" make
  // 20,002.
  EXPECT_EQ(memo.Lines.Count(), 20002u);
  memo.Lines.Add("x");
  memo.Flush();
  EXPECT_EQ(memo.Text(), expected + "ввод\r\nx\r\n");
  // The next added line starts after the typed text, at index 20,002.
  EXPECT_EQ(memo.Lines[20002], "x");
}

// Pairs a control and the colour message it sends its parent with the background and text colours
// set on it.
struct ColourCase {
  const char* control;
  UINT message;  // the WM_CTLCOLOR* the control sends its parent
  TColor back;
  TColor font;
};

TEST_F(Win32Backend, EditsAndCheckBoxesArePaintedInTheirColours) {
  // Memo1 appears twice, first dark and then white and black, so a change back to light colours is
  // checked too; clBtnFace must come out as the system's button-face colour.
  const ColourCase cases[] = {
      {"Memo1", WM_CTLCOLOREDIT, 0x1E1E1E, 0x00FF00},
      {"EditSearch", WM_CTLCOLOREDIT, 0x2D2D2D, 0xF0F0F0},
      {"CheckBox2", WM_CTLCOLORSTATIC, 0x303030, 0xE0E0E0},
      {"Memo1", WM_CTLCOLOREDIT, 0xFFFFFF, 0x000000},
      {"CheckBox1", WM_CTLCOLORSTATIC, gui::clBtnFace, 0x000000},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.control);
    auto& control = Component<gui::TControl>(c.control);
    control.SetColor(c.back);
    control.SetFontColor(c.font);
    Canvas canvas(4, 4);
    // The message is sent straight to the form, as the control would send it; the form sets the
    // canvas DC's colours and returns the brush to paint with.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(window_, c.message, reinterpret_cast<WPARAM>(canvas.Dc()), reinterpret_cast<LPARAM>(Handle(c.control))));
    ASSERT_NE(brush, nullptr);
    // TColor values are compared directly with COLORREF results, so they are held to the same
    // 0x00BBGGRR byte order.
    const COLORREF back = c.back == gui::clBtnFace ? GetSysColor(COLOR_BTNFACE) : c.back;
    EXPECT_EQ(BrushColor(brush), back);
    EXPECT_EQ(GetBkColor(canvas.Dc()), back);
    EXPECT_EQ(GetTextColor(canvas.Dc()), c.font);
  }
}

TEST_F(Win32Backend, CheckBoxWithoutColourShowsTheWindowsBackground) {
  // Only the form gets a colour here, so CheckBox3, which was given none, must paint with the
  // form's colour.
  form_->SetColor(0x252526);
  Canvas canvas(4, 4);
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.Dc()),
                                                     reinterpret_cast<LPARAM>(Handle("CheckBox3"))));
  EXPECT_EQ(BrushColor(brush), 0x252526u);
}

TEST_F(Win32Backend, EditsLeftAtTheDefaultKeepTheSystemColours) {
  Canvas canvas(4, 4);
  const LRESULT own = SendMessageW(window_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(canvas.Dc()),
                                   reinterpret_cast<LPARAM>(Handle("EditSearch")));
  // The system's own answer: the window colour brush.
  EXPECT_EQ(BrushColor(reinterpret_cast<HBRUSH>(own)), GetSysColor(COLOR_WINDOW));
}

TEST_F(Win32Backend, ButtonsAndTheWindowAreDrawnInTheirColours) {
  // A dark face, a light face, and clBtnFace, which resolves to the system colour.
  const TColor faces[] = {0x3C3C3C, 0xE1E1E1, gui::clBtnFace};
  for (const TColor face : faces) {
    SCOPED_TRACE(face);
    auto& button = Component<gui::TButton>("Button1");
    button.SetColor(face);
    button.SetFontColor(0xFFFFFF);
    // The window a shade off the button, so neither passes for the other.
    const TColor windowColour = face == gui::clBtnFace ? gui::clBtnFace : face ^ 0x101010;
    form_->SetColor(windowColour);
    const COLORREF expectedFace = face == gui::clBtnFace ? GetSysColor(COLOR_BTNFACE) : face;
    const COLORREF expectedWindow = face == gui::clBtnFace ? GetSysColor(COLOR_BTNFACE) : face ^ 0x101010;

    RECT bounds{};
    GetClientRect(Handle("Button1"), &bounds);
    Canvas buttonCanvas(bounds.right, bounds.bottom);
    // The button paints its client area into the canvas, which is then sampled.
    SendMessageW(Handle("Button1"), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buttonCanvas.Dc()), PRF_CLIENT);
    // Inside the border, left of the centred caption.
    EXPECT_EQ(buttonCanvas.Pixel(6, bounds.bottom / 2), expectedFace);

    Canvas windowCanvas(8, 8);
    // The form erases its background into the canvas, and pixel (2,2) gives the window colour.
    SendMessageW(window_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(windowCanvas.Dc()), 0);
    EXPECT_EQ(windowCanvas.Pixel(2, 2), expectedWindow);
  }
}

// The light theme's clBtnFace follows the system colour when the user changes it
// while the program runs, for the window, the buttons and the check boxes alike.
TEST_F(Win32Backend, ButtonFaceFollowsAChangeOfTheSystemColour) {
  form_->SetColor(gui::clBtnFace);
  Component<gui::TButton>("Button1").SetColor(gui::clBtnFace);
  Component<gui::TControl>("CheckBox1").SetColor(gui::clBtnFace);
  const COLORREF original = GetSysColor(COLOR_BTNFACE);
  // XOR with 0x204060 changes every one of the three channels, so the new colour always differs
  // from the old one.
  const COLORREF changed = original ^ 0x204060;
  const INT element = COLOR_BTNFACE;
  // SetSysColors changes the colour for every window, not only for this process.
  ASSERT_TRUE(SetSysColors(1, &element, &changed));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), changed);

  Canvas windowCanvas(8, 8);
  SendMessageW(window_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(windowCanvas.Dc()), 0);
  const COLORREF windowFace = windowCanvas.Pixel(2, 2);
  RECT bounds{};
  GetClientRect(Handle("Button1"), &bounds);
  Canvas buttonCanvas(bounds.right, bounds.bottom);
  SendMessageW(Handle("Button1"), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buttonCanvas.Dc()), PRF_CLIENT);
  const COLORREF buttonFace = buttonCanvas.Pixel(6, bounds.bottom / 2);
  Canvas boxCanvas(4, 4);
  auto boxBrush = reinterpret_cast<HBRUSH>(SendMessageW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(boxCanvas.Dc()),
                                                        reinterpret_cast<LPARAM>(Handle("CheckBox1"))));
  const COLORREF boxBrushColour = BrushColor(boxBrush);
  const COLORREF boxBack = GetBkColor(boxCanvas.Dc());

  // All samples are taken before this restore and checked after it, so a failed check still leaves
  // the system colour as it was.
  ASSERT_TRUE(SetSysColors(1, &element, &original));
  EXPECT_EQ(windowFace, changed);
  EXPECT_EQ(buttonFace, changed);
  EXPECT_EQ(boxBrushColour, changed);
  EXPECT_EQ(boxBack, changed);
}

// The box a thread of this process shows, once it shows one.
std::optional<windows_test::ModalBox> BoxOfThread(DWORD thread) {
  // Polls the thread's windows until one is a visible window of the dialog class #32770, the class
  // a message box uses; each failed pass resets the optional, so a timeout returns it empty.
  std::optional<windows_test::ModalBox> box;
  windows_test::WaitUntil([&] {
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) -> BOOL {
          wchar_t name[16] = {};
          GetClassNameW(window, name, 16);
          if (!IsWindowVisible(window) || std::wstring_view(name) != L"#32770") return TRUE;
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&box.emplace(nullptr)));
    if (box->Handle() != nullptr) return true;
    box.reset();
    return false;
  });
  return box;
}

// Holds either a key answer or, when answer is empty, the caption of the button to press, together
// with the choice ReportError must return.
struct ErrorReportCase {
  const char* name;
  std::optional<windows_test::Answer> answer;  // or the button pressed
  const char* button;
  gui::ErrorChoice choice;
};

class ErrorReport : public testing::TestWithParam<ErrorReportCase> {};

TEST_P(ErrorReport, ShowsTheMessageAndLetsTheUserContinueOrEnd) {
  const ErrorReportCase& c = GetParam();
  gui::win32::Win32WidgetSet widgets;
  // The ID is atomic because the report's thread writes it while this thread polls it.
  std::atomic<DWORD> thread{0};
  // The report runs its own modal loop on the thread that shows it.
  auto choice = std::async(std::launch::async, [&] {
    thread = GetCurrentThreadId();
    return widgets.ReportError(nullptr, "Файл не найден.");
  });
  // The report's thread records its ID first; this thread waits for that ID, then finds the box
  // that thread shows, checks its title, message and buttons, and answers it by key or by button.
  ASSERT_TRUE(windows_test::WaitUntil([&] { return thread != 0; }));
  const auto box = BoxOfThread(thread);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->Title(), "quorvane_windows_tests");  // the executable's name
  EXPECT_NE(box->Text().find("Файл не найден."), std::string::npos) << box->Text();
  EXPECT_EQ(box->Buttons(), (std::vector<std::string>{"Продолжить", "Завершить"}));
  if (c.answer)
    box->Answer(*c.answer);
  else
    box->Press(c.button);
  // If the answer leaves the report open, WM_CLOSE is posted so the report's thread can return;
  // otherwise the future's destructor would block on it.
  if (choice.wait_for(windows_test::kPatience) != std::future_status::ready) {
    PostMessageW(box->Handle(), WM_CLOSE, 0, 0);
    FAIL() << "the answer did not close the report";
  }
  EXPECT_EQ(choice.get(), c.choice);
}

// Each case's name becomes its test's name; Enter, Escape and the close box all give Continue, and
// only pressing Завершить gives EndProgram.
INSTANTIATE_TEST_SUITE_P(
    Answers, ErrorReport,
    testing::Values(ErrorReportCase{"Continue", std::nullopt, "Продолжить", gui::ErrorChoice::Continue},
                    ErrorReportCase{"End", std::nullopt, "Завершить", gui::ErrorChoice::EndProgram},
                    ErrorReportCase{"EnterOnTheDefault", windows_test::Answer::Enter, "", gui::ErrorChoice::Continue},
                    ErrorReportCase{"Escape", windows_test::Answer::Escape, "", gui::ErrorChoice::Continue},
                    ErrorReportCase{"CloseBox", windows_test::Answer::CloseBox, "", gui::ErrorChoice::Continue}),
    [](const testing::TestParamInfo<ErrorReportCase>& info) { return info.param.name; });

}  // namespace
