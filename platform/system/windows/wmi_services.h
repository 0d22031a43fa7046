#pragma once
// The running services from WMI, walked through late-bound automation: the
// scripting locator, the services object of a namespace, one query's result set
// and its items, read by index.
#include <memory>
#include <string>

#include "platform/system/services.h"
#include "platform/system/windows/automation.h"

namespace sys::windows {

struct WmiServiceQuery {
  std::wstring locator = L"WbemScripting.SWbemLocator";
  std::wstring nameSpace = L"root\\cimv2";
  std::wstring query = L"Select * from Win32_Service where State = \"Running\"";
};

// COM is initialised when a query starts and uninitialised once, after every
// automation object is released, when its list goes (or at once, when it fails).
class WmiServices final : public Services {
 public:
  explicit WmiServices(AutomationLayer& layer, WmiServiceQuery query = {})
      : layer_(layer), query_(std::move(query)) {}
  std::unique_ptr<ServiceList> Query() override;

 private:
  AutomationLayer& layer_;
  WmiServiceQuery query_;
};

}  // namespace sys::windows
