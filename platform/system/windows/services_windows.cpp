#include "platform/system/services.h"
#include "platform/system/windows/automation.h"
#include "platform/system/windows/wmi_services.h"

namespace sys {

Services& Services::Platform() {
  static windows::WmiServices instance(windows::SystemAutomation());
  return instance;
}

}  // namespace sys
