/*
 * Fills the memo with the system report on each click. The OS section always comes first;
 * localization, processes and services follow only when their check boxes are ticked, each read
 * through the facility sys::Use supplies.
 */
#include "app/main_window.h"
#include "platform/system/facility.h"
#include "report/sections.h"

void TForm1::Button1Click(TObject* /*Sender*/) {
  // Clearing first leaves only the latest report in the memo.
  Memo1->Clear();
  Memo1->Lines.Add("=== Информация об операционной системе ===");
  AddOSInfo();
  // Pointer width in bits shows the build: 8-byte pointers give 64.
  Memo1->Lines.Add("Архитектура приложения: " + std::to_string(sizeof(void*) * 8) + "-бит");
  if (CheckBox1->Checked()) {
    Memo1->Lines.Add("");
    Memo1->Lines.Add("=== Локализация ===");
    AddLocalizationInfo();
  }
  if (CheckBox2->Checked()) {
    Memo1->Lines.Add("");
    Memo1->Lines.Add("=== Активные процессы ===");
    AddProcessList();
  }
  if (CheckBox3->Checked()) {
    Memo1->Lines.Add("");
    // The services header differs by OS family.
    Memo1->Lines.Add(std::string(ServicesHeader(sys::PlatformOsFamily())));
    AddServiceList();
  }
}

void TForm1::AddOSInfo() { AppendOsSection(sys::Use<sys::OsInfo>(), Memo1->Lines); }
void TForm1::AddLocalizationInfo() { AppendLocalizationSection(sys::Use<sys::LocaleInfo>(), Memo1->Lines); }
void TForm1::AddProcessList() { AppendProcessSection(sys::Use<sys::ProcessTable>(), Memo1->Lines); }
void TForm1::AddServiceList() { AppendServiceSection(sys::Use<sys::Services>(), Memo1->Lines); }
