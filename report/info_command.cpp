#include "app/Unit1.h"
#include "platform/system/facility.h"
#include "platform/system/os_info.h"
#include "report/service_list.h"

void TForm1::Button1Click(TObject* /*Sender*/) {
  Memo1->Clear();
  Memo1->Lines.Add("=== Информация об операционной системе ===");
  AddOSInfo();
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
    Memo1->Lines.Add(std::string(ServicesHeader(sys::PlatformServiceFamily())));
    AddServiceList();
  }
}

void TForm1::AddOSInfo() {
  const std::optional<sys::OsIdentity> os = sys::Use<sys::OsInfo>().Query();
  if (!os) return;
  Memo1->Lines.Add("Система: " + os->name);
  Memo1->Lines.Add("Build: " + os->build);
}
