#include "platform/system/services.h"
#include "platform/system/windows/automation.h"
#include "platform/system/windows/wmi_services.h"

namespace sys {

ServiceFamily PlatformServiceFamily() { return ServiceFamily::Windows; }

Services& Services::Platform() {
  static windows::WmiServices instance(windows::SystemAutomation());
  return instance;
}

}  // namespace sys
