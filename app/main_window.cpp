/*
 * Builds the main window from the stored layout, ties each named component to a member pointer,
 * and ties each named click handler to a member function; then implements the handlers. The
 * constructor binds components first and clicks second. A layout name with no matching component
 * or handler throws an Exception before the window is shown. DoCreate runs the layout's creation
 * handler, which fills the log and applies the stored theme. The handlers read the check boxes and
 * the memo, and call the report, save, search and theme code with the facilities the form was
 * given.
 */
#include "app/main_window.h"

#include <array>
#include <string_view>
#include <utility>

#include "appearance/theme_tables.h"
#include "common/exception.h"
#include "platform/gui/busy_cursor.h"
#include "platform/system/theme_store.h"
#include "report/report.h"
#include "tools/line_search.h"
#include "tools/save_log.h"

// Set by CreateMainForm right after the form is built and cleared by the destructor; it is null
// while no window exists.
TForm1* Form1 = nullptr;

namespace {
using Handler = void (TForm1::*)();

// The handlers the stored layout may name, by name.
constexpr std::array<std::pair<std::string_view, Handler>, 8> kHandlers{{
    {"FormCreate", &TForm1::FormCreate},
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"ButtonClearClick", &TForm1::ButtonClearClick},
    {"ButtonSearchClick", &TForm1::ButtonSearchClick},
    {"MenuItem2Click", &TForm1::MenuItem2Click},
    {"MenuItem4Click", &TForm1::MenuItem4Click},
    {"MenuItem5Click", &TForm1::MenuItem5Click},
}};

// Searches kHandlers in order. A layout that names a handler not listed there throws, so a new
// handler needs a row in kHandlers as well as a declaration.
Handler FindHandler(std::string_view name) {
  for (const auto& [handlerName, handler] : kHandlers)
    if (handlerName == name) return handler;
  throw Exception("Обработчик " + std::string(name) + " не найден");
}

template <class T>
T* Bind(gui::TForm& window, std::string_view name) {
  T* component = window.Find<T>(name);
  if (component == nullptr) throw Exception("Компонент " + std::string(name) + " не найден в TForm1");
  return component;
}

// An empty name binds nothing. The click calls the member through FORM by reference, so the form
// must outlive the window's bindings; here the form owns the window.
void BindClick(TForm1& form, gui::TClickable& target, std::string_view handlerName) {
  if (handlerName.empty()) return;
  const Handler handler = FindHandler(handlerName);
  form.Window().BindClick(target, [&form, handler] { (form.*handler)(); });
}
}  // namespace

TForm1::TForm1(gui::WidgetSet& widgets, const sys::Facilities& facilities)
    : facilities_(facilities), window_(widgets.CreateForm(Form1Layout())) {
  gui::TForm& w = *window_;
  Button1 = Bind<gui::TButton>(w, "Button1");
  Button2 = Bind<gui::TButton>(w, "Button2");
  ButtonClear = Bind<gui::TButton>(w, "ButtonClear");
  ButtonSearch = Bind<gui::TButton>(w, "ButtonSearch");
  CheckBox1 = Bind<gui::TCheckBox>(w, "CheckBox1");
  CheckBox2 = Bind<gui::TCheckBox>(w, "CheckBox2");
  CheckBox3 = Bind<gui::TCheckBox>(w, "CheckBox3");
  EditSearch = Bind<gui::TEdit>(w, "EditSearch");
  MainMenu1 = Bind<gui::TMainMenu>(w, "MainMenu1");
  Memo1 = Bind<gui::TMemo>(w, "Memo1");
  MenuItem1 = Bind<gui::TMenuItem>(w, "MenuItem1");
  MenuItem2 = Bind<gui::TMenuItem>(w, "MenuItem2");
  MenuItem3 = Bind<gui::TMenuItem>(w, "MenuItem3");
  MenuItem4 = Bind<gui::TMenuItem>(w, "MenuItem4");
  MenuItem5 = Bind<gui::TMenuItem>(w, "MenuItem5");

  const gui::FormLayout& layout = Form1Layout();
  // Every control that has a click handler must be found as a button, or Bind throws. Giving a
  // check box or the edit an onClick fails here.
  for (const gui::ControlLayout& control : layout.controls)
    if (!control.onClick.empty()) BindClick(*this, *Bind<gui::TButton>(w, control.name), control.onClick);
  for (const gui::MenuItemLayout& item : layout.menu)
    if (!item.onClick.empty()) BindClick(*this, *Bind<gui::TMenuItem>(w, item.name), item.onClick);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::DoCreate() {
  const Handler onCreate = FindHandler(Form1Layout().onCreate);
  window_->RunHandler([this, onCreate] { (this->*onCreate)(); });
}

void TForm1::FormCreate() {
  Memo1->Clear();
  Memo1->Lines.Add("Программа готова к работе.");
  LoadThemeSetting();
}

void TForm1::MenuItem2Click() { window_->Close(); }

void TForm1::Button1Click() {
  // The listing command and the services query can take seconds.
  gui::BusyCursor busy(*window_);
  Memo1->Clear();
  const ReportChoice choice{.localization = CheckBox1->Checked(),
                            .processes = CheckBox2->Checked(),
                            .services = CheckBox3->Checked()};
  // The memo was cleared above, so the log holds only this report's lines, in the order
  // BuildReport adds them.
  BuildReport(choice, ReportSources::Of(facilities_), Memo1->Lines);
}

void TForm1::Button2Click() {
  gui::BusyCursor busy(*window_);
  const std::string answer = SaveLog(Memo1->Log().Text(), SaveSources::Of(facilities_));
  // Ends the busy cursor before the message box, which waits for the user.
  busy.End();
  window_->ShowMessage(answer);
}

void TForm1::ButtonClearClick() {
  // The log is cleared only on a yes; any other answer leaves it as it was.
  if (window_->ConfirmYes("Очистить содержимое Memo?")) Memo1->Clear();
}

void TForm1::ButtonSearchClick() {
  window_->ShowMessage(SearchAnswer(Memo1->Log().Text(), EditSearch->Text()));
}

// Bound crosswise: the item "Тёмная тема" (MenuItem5) runs this one.
void TForm1::MenuItem4Click() {
  ApplyDarkTheme();
  SaveThemeSetting(true);
}

// Bound crosswise: the item "Светлая тема" (MenuItem4) runs this one.
void TForm1::MenuItem5Click() {
  ApplyLightTheme();
  SaveThemeSetting(false);
}

ThemedControls TForm1::ThemeTargets() {
  // The values are positional: their order must follow the fields of ThemedControls, with the
  // window in the Form1 slot. Swapping two entries would colour the wrong control.
  return {Memo1, EditSearch, window_.get(), Button1, Button2, ButtonClear, ButtonSearch,
          CheckBox1, CheckBox2, CheckBox3};
}

void TForm1::ApplyDarkTheme() { ApplyTheme(DarkThemeTable(), ThemeTargets()); }
void TForm1::ApplyLightTheme() { ApplyTheme(LightThemeTable(), ThemeTargets()); }

void TForm1::SaveThemeSetting(bool dark) { facilities_.themeStore.Save(ThemeNumber(dark)); }

// Called from FormCreate, so the window opens in the theme the menu last saved.
void TForm1::LoadThemeSetting() {
  if (IsDarkTheme(facilities_.themeStore.Load()))
    ApplyDarkTheme();
  else
    ApplyLightTheme();
}
