/*
 * Stands in for the automation layer with a tree of fake objects: CreateObject hands out a
 * "locator", ConnectServer on it gives "services", ExecQuery on that gives "results", and
 * ItemIndex on the results gives an "item" that carries its index into services. Call chooses its
 * answer from the member name and the target's kind, and answers Count, Name, DisplayName and
 * State from the services vector. Each step passes its call name through MaybeFail, so a test
 * picks the one step that throws with failingCall, and what it throws with foreign. The fakes live
 * in a deque that only grows, so the pointers handed out stay valid while the FakeWmi lives.
 */
#pragma once
// A fake WMI in place of the system's automation layer: the services it holds
// and the one call that fails. The objects it hands out are fakes the walk never
// calls into.
#include <windows.h>

#include <deque>
#include <new>
#include <string>
#include <vector>

#include "platform/system/windows/automation.h"
#include "platform/system/windows/ole_errors.h"
#include "platform/windows/wide_text.h"

namespace windows_test {

using sys::windows::AutomationArgument;
using sys::windows::AutomationLayer;
using sys::windows::Variant;

// Builds a VT_BSTR variant that holds a copy of text made with SysAllocString.
inline Variant TextVariant(const wchar_t* text) {
  Variant value;
  value.get()->vt = VT_BSTR;
  value.get()->bstrVal = SysAllocString(text);
  return value;
}

// Sets only the type tag; callers fill in the value field afterwards where the type needs one.
inline Variant TypedVariant(VARTYPE type) {
  Variant value;
  value.get()->vt = type;
  return value;
}

// Make returns this VT_ERROR variant for Value::Unconvertible.
inline Variant ErrorVariant() {
  Variant value = TypedVariant(VT_ERROR);
  value.get()->scode = DISP_E_PARAMNOTFOUND;
  return value;
}

// An object the walk only hands back to the layer, never calls into.
class FakeWmiObject final : public IDispatch {
 public:
  // kind decides which members Call answers on this object; index stays -1 except on items, where
  // it is the position in FakeWmi::services.
  explicit FakeWmiObject(std::string kind, int index = -1) : kind(std::move(kind)), index(index) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Reference counts are fixed because the deque in FakeWmi owns every object, so Release never
  // frees anything.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Call reads kind and index directly and never goes through Invoke.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  std::string kind;
  int index;
};

// How a service field comes back: as text, as VT_NULL, or as a VT_ERROR variant.
enum class Value { Text, Null, Unconvertible };

struct FakeWmiService {
  std::wstring name, displayName, state;
  Value displayKind = Value::Text;  // what DisplayName holds
  Value nameKind = Value::Text;
};

// WMI with the services it holds, and the one call that fails.
class FakeWmi final : public AutomationLayer {
 public:
  std::vector<FakeWmiService> services;
  // Items fail by member plus index: "ItemIndex 4" fails fetching the fifth item, and "Name 2"
  // fails reading the third item's Name.
  std::string failingCall;  // "create", "ConnectServer", "ExecQuery", "Count", "ItemIndex 4", "Name 2", ...
  enum class Foreign { None, OutOfMemory, NoStdException };
  Foreign foreign = Foreign::None;  // fail with an error that is not the program's own class
  bool initializeFails = false;     // OleInitialize's failure, as on a thread of the other apartment kind

  bool Initialize() override { return !initializeFails; }
  void Uninitialize() override {}
  IDispatch* CreateObject(const std::wstring&) override {
    MaybeFail("create");
    return &objects_.emplace_back("locator");
  }
  Variant Call(IDispatch* object, const std::wstring& wideMember, const std::vector<AutomationArgument>& arguments) override {
    // Every object passed in must be one this fake created, since it is cast straight to
    // FakeWmiObject.
    const auto& target = *static_cast<FakeWmiObject*>(object);
    const std::string member = win::Utf8FromWide(wideMember);
    // The object argument is built before Fail runs, so a failing call still adds its object to
    // objects_; that object is simply never returned.
    if (member == "ConnectServer" && target.kind == "locator") return Fail(member, Object("services"));
    if (member == "ExecQuery" && target.kind == "services") return Fail(member, Object("results"));
    if (member == "Count" && target.kind == "results") {
      MaybeFail(member);
      Variant count = TypedVariant(VT_I4);
      count.get()->lVal = static_cast<LONG>(services.size());
      return count;
    }
    if (member == "ItemIndex" && target.kind == "results") {
      // The index must be the int32 alternative of the first argument. Any other alternative makes
      // std::get throw, and a missing argument makes at() throw.
      const int index = std::get<std::int32_t>(arguments.at(0));
      return Fail(member + " " + std::to_string(index), Object("item", index));
    }
    if (target.kind == "item") {
      MaybeFail(member + " " + std::to_string(target.index));
      // An index past the planted services throws out_of_range only when a member is read. With
      // three services, ItemIndex 5 succeeds but Name on that item throws.
      const FakeWmiService& service = services.at(static_cast<std::size_t>(target.index));
      if (member == "Name") return Make(service.nameKind, service.name);
      if (member == "DisplayName") return Make(service.displayKind, service.displayName);
      if (member == "State") return Make(Value::Text, service.state);
    }
    // Any other member, or a known member on the wrong kind, throws the program's own OLE error.
    throw sys::windows::EOleError("no member " + member + " on " + target.kind);
  }
  void Release(IDispatch*) override {}

 private:
  // foreign takes precedence: bad_alloc or an int is thrown before any OLE error. Otherwise
  // "create" raises EOleSysError with REGDB_E_CLASSNOTREG, and every other call raises
  // EOleException with a fixed HRESULT.
  void MaybeFail(const std::string& call) {
    if (call != failingCall) return;
    if (foreign == Foreign::OutOfMemory) throw std::bad_alloc();
    if (foreign == Foreign::NoStdException) throw 42;
    if (call == "create") throw sys::windows::EOleSysError("Класс не зарегистрирован", REGDB_E_CLASSNOTREG);
    throw sys::windows::EOleException("Сбой при вызове " + call, static_cast<HRESULT>(0x80041001));
  }
  Variant Fail(const std::string& call, Variant result) {
    MaybeFail(call);
    return result;
  }
  // emplace_back on a deque keeps existing elements in place, so the pdispVal stored here stays
  // valid as more objects are added.
  Variant Object(const char* kind, int index = -1) {
    Variant value = TypedVariant(VT_DISPATCH);
    value.get()->pdispVal = &objects_.emplace_back(kind, index);
    return value;
  }
  static Variant Make(Value kind, const std::wstring& text) {
    if (kind == Value::Null) return TypedVariant(VT_NULL);
    if (kind == Value::Unconvertible) return ErrorVariant();
    return TextVariant(text.c_str());
  }
  std::deque<FakeWmiObject> objects_;
};

}  // namespace windows_test
