#pragma once
// The main window: its components, bound by name from the stored layout, and
// every handler and helper of the program as its methods. Where each lives:
// FormCreate, MenuItem2Click: app/main_window.cpp; Button1Click and the Add*
// sections: report/info_command.cpp; Button2Click: tools/save_log.cpp;
// ButtonClearClick: tools/clear_log.cpp; ButtonSearchClick: tools/search.cpp;
// MenuItem4Click, MenuItem5Click and the theme methods: appearance/theme.cpp.
#include <memory>

#include "platform/gui/components.h"
#include "platform/gui/layout.h"

using gui::TObject;

class TForm1 {
 public:
  // Builds the window from its stored layout through the installed back end.
  TForm1();
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Runs the creation handler bound in the layout; called once Form1 is set.
  void DoCreate();
  gui::TForm& Window() { return *window_; }

  // Event handlers, named after the control and event the layout binds them to.
  void FormCreate(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void ButtonClearClick(TObject* Sender);
  void ButtonSearchClick(TObject* Sender);
  void MenuItem2Click(TObject* Sender);
  void MenuItem4Click(TObject* Sender);
  void MenuItem5Click(TObject* Sender);

  // Report sections.
  void AddOSInfo();
  void AddLocalizationInfo();
  void AddProcessList();
  void AddServiceList();

  // Appearance.
  void ApplyDarkTheme();
  void ApplyLightTheme();
  void SaveThemeSetting(bool dark);
  void LoadThemeSetting();

 private:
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

// The one main window, set before its creation handler runs.
extern TForm1* Form1;

// The window's stored layout, in design pixels at 120 pixels per inch.
const gui::FormLayout& Form1Layout();
