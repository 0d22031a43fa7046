/*
 * Wraps COM automation. ComAutomation creates objects by ProgID and calls their members by name
 * through IDispatch, and Variant owns one VARIANT. The helpers turn arguments into VARIANTs and
 * results back into numbers, text or objects. SystemAutomation hands out one shared instance;
 * Initialize must succeed before CreateObject or Call. Each object that CreateObject or TakeObject
 * returns is the caller's reference, to be given back through Release. Failures become
 * EOleSysError from an HRESULT, EOleException from the object's own error, or
 * EVariantTypeCastError.
 */
#include "platform/system/windows/automation.h"

#include "platform/system/windows/ole_errors.h"
#include "platform/windows/wide_text.h"

namespace sys::windows {

using win::Utf8FromWide;
namespace {

std::string TrimmedEnd(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

std::string TextOf(BSTR text) { return text == nullptr ? std::string() : Utf8FromWide({text, SysStringLen(text)}); }

// The object's own error: its description, or the system's text for its code.
[[noreturn]] void ThrowObjectError(EXCEPINFO& info) {
  // Deferred fill-in lets the object supply its description and code only when asked, so it must
  // run before those fields are read.
  if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
  const HRESULT code = info.scode != 0 ? info.scode : DISP_E_EXCEPTION;
  std::string description = TrimmedEnd(TextOf(info.bstrDescription));
  // The three BSTRs in EXCEPINFO belong to the caller; they are freed after the description is
  // copied and before the throw.
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  // An empty or blank description falls back to the system's text for the code.
  if (description.empty()) description = OleErrorText(code);
  throw EOleException(description, code);
}

class ComAutomation final : public AutomationLayer {
 public:
  bool Initialize() override { return SUCCEEDED(OleInitialize(nullptr)); }
  void Uninitialize() override { OleUninitialize(); }

  IDispatch* CreateObject(const std::wstring& progId) override {
    CLSID classId;
    HRESULT result = CLSIDFromProgID(progId.c_str(), &classId);
    if (FAILED(result)) throw EOleSysError(result);
    IDispatch* object = nullptr;
    // Accepts a class served in-process or by a local server, whichever is registered.
    result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&object));
    if (FAILED(result)) throw EOleSysError(result);
    return object;
  }

  Variant Call(IDispatch* object, const std::wstring& member,
               const std::vector<AutomationArgument>& arguments) override {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member.c_str());
    if (FAILED(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)))
      throw EOleError("Метод \"" + Utf8FromWide(member) + "\" не поддерживается объектом автоматизации");
    std::vector<Variant> values = ArgumentsForInvoke(arguments);
    // Variant holds exactly one VARIANT, so the vector is an array of them.
    static_assert(sizeof(Variant) == sizeof(VARIANT));
    DISPPARAMS parameters{};
    // The values are already in reverse order, as Invoke expects, because ArgumentsForInvoke
    // filled them from the end.
    parameters.rgvarg = values.empty() ? nullptr : values.front().get();
    parameters.cArgs = static_cast<UINT>(values.size());
    Variant result;
    EXCEPINFO info{};
    UINT argumentError = 0;
    // Asking for method or property get lets one Call either run a method or read a property by
    // the same name.
    const HRESULT outcome = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                           &parameters, result.get(), &info, &argumentError);
    // Only DISP_E_EXCEPTION means the object filled in info; any other failure carries just its
    // HRESULT.
    if (outcome == DISP_E_EXCEPTION) ThrowObjectError(info);
    if (FAILED(outcome)) throw EOleSysError(outcome);
    return result;
  }

  void Release(IDispatch* object) override { object->Release(); }
};

}  // namespace

// Clears its own VARIANT, which releases what it held. It then takes the other's bits and
// re-initialises the other, so the value is released only once.
Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    VariantClear(&value_);
    value_ = other.value_;
    VariantInit(&other.value_);
  }
  return *this;
}

AutomationLayer& SystemAutomation() {
  // A function-local static is built on first use and shared by every caller afterwards.
  static ComAutomation instance;
  return instance;
}

std::vector<Variant> ArgumentsForInvoke(const std::vector<AutomationArgument>& arguments) {
  std::vector<Variant> values(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Argument 0 goes into the last slot, so the arguments (L"a", 5) give values [5, "a"].
    VARIANT& value = *values[arguments.size() - 1 - i].get();
    if (const auto* text = std::get_if<std::wstring>(&arguments[i])) {
      value.vt = VT_BSTR;
      // An empty text is passed as a null BSTR, which COM treats as the empty string; only a
      // failed allocation of a non-empty text throws.
      value.bstrVal = text->empty() ? nullptr : SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
      if (!text->empty() && value.bstrVal == nullptr) throw EOleSysError(E_OUTOFMEMORY);
    } else {
      value.vt = VT_I4;
      value.lVal = std::get<std::int32_t>(arguments[i]);
    }
  }
  return values;
}

std::int32_t VariantToInt(const VARIANT& value) {
  Variant converted;
  // VT_NULL is refused outright; any other type is converted by the user's locale and rejected
  // when the conversion fails.
  if (V_VT(&value) == VT_NULL ||
      FAILED(VariantChangeTypeEx(converted.get(), const_cast<VARIANT*>(&value), LOCALE_USER_DEFAULT, 0, VT_I4)))
    throw EVariantTypeCastError("Недопустимое преобразование варианта в целое число");
  return converted->lVal;
}

std::string VariantToText(const VARIANT& value) {
  // A service may lack a property; that hides nothing else in the list.
  if (V_VT(&value) == VT_NULL || V_VT(&value) == VT_EMPTY) return {};
  if (V_VT(&value) == VT_BSTR) return TextOf(value.bstrVal);
  Variant converted;
  // Numbers, dates and other types become text the way the user's locale formats them.
  if (FAILED(VariantChangeTypeEx(converted.get(), const_cast<VARIANT*>(&value), LOCALE_USER_DEFAULT, 0, VT_BSTR)))
    throw EVariantTypeCastError("Недопустимое преобразование варианта в текст");
  return TextOf(converted->bstrVal);
}

IDispatch* TakeObject(Variant& value) {
  VARIANT& raw = *value.get();
  if (V_VT(&raw) != VT_DISPATCH || raw.pdispVal == nullptr)
    throw EVariantTypeCastError("Недопустимое преобразование варианта в объект автоматизации");
  IDispatch* object = raw.pdispVal;
  // Emptying the VARIANT keeps Variant's destructor from releasing the reference that was handed
  // out.
  V_VT(&raw) = VT_EMPTY;  // the reference now belongs to the caller
  raw.pdispVal = nullptr;
  return object;
}

}  // namespace sys::windows
