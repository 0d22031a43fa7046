#pragma once
// The main window: its components, bound by name from the stored layout, and
// its handlers, each of which reads the controls it needs and calls the feature
// in report/, tools/ or appearance/ that does the work.
#include <memory>

#include "appearance/theme_tables.h"
#include "platform/gui/controls.h"
#include "platform/gui/form.h"
#include "platform/gui/memo.h"
#include "platform/gui/layout.h"
#include "platform/gui/widget_set.h"
#include "platform/system/facilities.h"

class TForm1 {
 public:
  // Builds the window from its stored layout through the back end WIDGETS; its
  // handlers ask the system through FACILITIES.
  TForm1(gui::WidgetSet& widgets, const sys::Facilities& facilities);
  // Clears Form1 when it names this window, so it never names a window that is gone.
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Runs the creation handler bound in the layout.
  void DoCreate();
  gui::TForm& Window() { return *window_; }

  // Event handlers, named after the control and event the layout binds them to.
  void FormCreate();
  void Button1Click();
  void Button2Click();
  void ButtonClearClick();
  void ButtonSearchClick();
  void MenuItem2Click();
  void MenuItem4Click();
  void MenuItem5Click();

  // The colour tables applied to this window's controls, and the stored choice.
  void ApplyDarkTheme();
  void ApplyLightTheme();
  void SaveThemeSetting(bool dark);
  void LoadThemeSetting();

 private:
  // The controls the colour tables name: this window and its own controls.
  ThemedControls ThemeTargets();

  sys::Facilities facilities_;
  std::unique_ptr<gui::TForm> window_;

 public:
  gui::TButton* Button1;
  gui::TButton* Button2;
  gui::TButton* ButtonClear;
  gui::TButton* ButtonSearch;
  gui::TCheckBox* CheckBox1;
  gui::TCheckBox* CheckBox2;
  gui::TCheckBox* CheckBox3;
  gui::TEdit* EditSearch;
  gui::TMainMenu* MainMenu1;
  gui::TMemo* Memo1;
  gui::TMenuItem* MenuItem1;
  gui::TMenuItem* MenuItem2;
  gui::TMenuItem* MenuItem3;
  gui::TMenuItem* MenuItem4;
  gui::TMenuItem* MenuItem5;
};

// The one main window, set before its creation handler runs; the program itself
// reaches it only through what it was handed.
extern TForm1* Form1;

// The window's stored layout, in design pixels at 120 pixels per inch.
const gui::FormLayout& Form1Layout();
