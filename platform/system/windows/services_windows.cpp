/*
 * Provides the Windows service listing: WMI through the system automation layer, with the default
 * running-services query.
 */
#include "platform/system/platform_facilities.h"
#include "platform/system/services.h"
#include "platform/system/windows/automation.h"
#include "platform/system/windows/wmi_services.h"

namespace sys {

std::unique_ptr<Services> MakePlatformServices() {
  return std::make_unique<windows::WmiServices>(windows::SystemAutomation());
}

}  // namespace sys
