#include "platform/system/windows/wmi_services.h"

#include <utility>

namespace sys::windows {
namespace {

// One initialisation of COM on this thread, undone once if it succeeded. A
// failed one is never undone: that would take away an initialisation the thread
// made itself.
class OleApartment {
 public:
  explicit OleApartment(AutomationLayer& layer) : layer_(layer), initialized_(layer_.Initialize()) {}
  ~OleApartment() {
    if (initialized_) layer_.Uninitialize();
  }
  OleApartment(const OleApartment&) = delete;
  OleApartment& operator=(const OleApartment&) = delete;

 private:
  AutomationLayer& layer_;
  const bool initialized_;
};

// The hold on one automation object; a new object given to it releases the old.
class Reference {
 public:
  explicit Reference(AutomationLayer& layer) : layer_(layer) {}
  ~Reference() { Reset(nullptr); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  void Reset(IDispatch* object) {
    IDispatch* previous = std::exchange(object_, object);
    if (previous != nullptr) layer_.Release(previous);
  }
  IDispatch* get() const { return object_; }

 private:
  AutomationLayer& layer_;
  IDispatch* object_ = nullptr;
};

class WmiServiceList final : public ServiceList {
 public:
  WmiServiceList(AutomationLayer& layer, const WmiServiceQuery& query)
      : layer_(layer), apartment_(layer), locator_(layer), services_(layer), results_(layer), item_(layer) {
    // Should a step fail, the members built so far go in reverse order: the
    // objects first, then COM.
    locator_.Reset(layer_.CreateObject(query.locator));
    services_.Reset(CallForObject(locator_, L"ConnectServer", {std::wstring(), query.nameSpace, std::wstring(),
                                                                std::wstring()}));
    results_.Reset(CallForObject(services_, L"ExecQuery", {query.query}));
  }

  int Count() override {
    Variant count = layer_.Call(results_.get(), L"Count", {});
    return VariantToInt(*count);
  }

  ServiceEntry Item(int index) override {
    item_.Reset(CallForObject(results_, L"ItemIndex", {std::int32_t{index}}));
    ServiceEntry service;
    service.key = Property(L"Name");
    service.display = Property(L"DisplayName");
    service.state = Property(L"State");
    return service;
  }

 private:
  IDispatch* CallForObject(const Reference& object, const wchar_t* member,
                           const std::vector<AutomationArgument>& arguments) {
    Variant result = layer_.Call(object.get(), member, arguments);
    return TakeObject(result);
  }

  std::string Property(const wchar_t* name) {
    const Variant value = layer_.Call(item_.get(), name, {});
    return VariantToText(*value);
  }

  AutomationLayer& layer_;
  OleApartment apartment_;
  Reference locator_;
  Reference services_;
  Reference results_;
  Reference item_;
};

}  // namespace

std::unique_ptr<ServiceList> WmiServices::Query() { return std::make_unique<WmiServiceList>(layer_, query_); }

}  // namespace sys::windows
