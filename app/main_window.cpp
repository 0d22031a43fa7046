#include "app/main_window.h"

#include <array>
#include <string_view>
#include <utility>

#include "appearance/theme_tables.h"
#include "common/exception.h"
#include "platform/gui/busy_cursor.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/events.h"
#include "platform/gui/widget_set.h"
#include "platform/system/facility.h"
#include "platform/system/theme_store.h"
#include "report/report.h"
#include "tools/line_search.h"
#include "tools/save_log.h"

TForm1* Form1 = nullptr;

namespace {
using Handler = void (TForm1::*)(TObject*);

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

void BindClick(TForm1& form, gui::TClickable& target, std::string_view handlerName) {
  if (handlerName.empty()) return;
  const Handler handler = FindHandler(handlerName);
  target.OnClick = [&form, handler](TObject* sender) { (form.*handler)(sender); };
}
}  // namespace

TForm1::TForm1() : window_(gui::Widgets().CreateForm(Form1Layout())) {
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
  for (const gui::ControlLayout& control : layout.controls)
    if (!control.onClick.empty()) BindClick(*this, *Bind<gui::TButton>(w, control.name), control.onClick);
  for (const gui::MenuItemLayout& item : layout.menu)
    if (!item.onClick.empty()) BindClick(*this, *Bind<gui::TMenuItem>(w, item.name), item.onClick);
  gui::SetMainForm(window_.get());
}

TForm1::~TForm1() { gui::SetMainForm(nullptr); }

void TForm1::DoCreate() {
  const Handler onCreate = FindHandler(Form1Layout().onCreate);
  gui::RunHandler([this, onCreate] { (this->*onCreate)(nullptr); });
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  Memo1->Clear();
  Memo1->Lines.Add("Программа готова к работе.");
  LoadThemeSetting();
}

void TForm1::MenuItem2Click(TObject* /*Sender*/) { window_->Close(); }

void TForm1::Button1Click(TObject* /*Sender*/) {
  // The listing command and the services query can take seconds.
  gui::BusyCursor busy;
  Memo1->Clear();
  const ReportChoice choice{.localization = CheckBox1->Checked(),
                            .processes = CheckBox2->Checked(),
                            .services = CheckBox3->Checked()};
  BuildReport(choice, ReportSources::InUse(), Memo1->Lines);
}

void TForm1::Button2Click(TObject* /*Sender*/) {
  gui::BusyCursor busy;
  const std::string answer = SaveLog(Memo1->Log().Text(), SaveSources::InUse());
  busy.End();
  gui::ShowMessage(answer);
}

void TForm1::ButtonClearClick(TObject* /*Sender*/) {
  if (gui::ConfirmYes("Очистить содержимое Memo?")) Memo1->Clear();
}

void TForm1::ButtonSearchClick(TObject* /*Sender*/) {
  gui::ShowMessage(SearchAnswer(Memo1->Log().Text(), EditSearch->Text()));
}

// Bound crosswise: the item "Тёмная тема" (MenuItem5) runs this one.
void TForm1::MenuItem4Click(TObject* /*Sender*/) {
  ApplyDarkTheme();
  SaveThemeSetting(true);
}

// Bound crosswise: the item "Светлая тема" (MenuItem4) runs this one.
void TForm1::MenuItem5Click(TObject* /*Sender*/) {
  ApplyLightTheme();
  SaveThemeSetting(false);
}

ThemedControls TForm1::ThemeTargets() {
  // The window is coloured through Form1, the controls through the window whose
  // method runs; in this program both are the same window.
  TForm1& window = Form1 != nullptr ? *Form1 : *this;
  return {Memo1, EditSearch, &window.Window(), Button1, Button2, ButtonClear, ButtonSearch,
          CheckBox1, CheckBox2, CheckBox3};
}

void TForm1::ApplyDarkTheme() { ApplyTheme(DarkThemeTable(), ThemeTargets()); }
void TForm1::ApplyLightTheme() { ApplyTheme(LightThemeTable(), ThemeTargets()); }

void TForm1::SaveThemeSetting(bool dark) { sys::Use<sys::ThemeStore>().Save(ThemeNumber(dark)); }

void TForm1::LoadThemeSetting() {
  if (IsDarkTheme(sys::Use<sys::ThemeStore>().Load()))
    ApplyDarkTheme();
  else
    ApplyLightTheme();
}
