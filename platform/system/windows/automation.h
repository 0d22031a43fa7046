#pragma once
// Late-bound COM automation: objects reached through IDispatch, members called by
// name. The calls go through a layer, so that tests can record or script them.
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sys::windows {

// A value handed to a member: a text travels as a COM string (the empty text as a
// null string), a number as a 32-bit integer.
using AutomationArgument = std::variant<std::wstring, std::int32_t>;

// A VARIANT that is cleared when it goes.
class Variant {
 public:
  Variant() { VariantInit(&value_); }
  ~Variant() { VariantClear(&value_); }
  Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
  Variant& operator=(Variant&& other) noexcept;
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  VARIANT* get() { return &value_; }
  const VARIANT& operator*() const { return value_; }
  const VARIANT* operator->() const { return &value_; }

 private:
  VARIANT value_;
};

class AutomationLayer {
 public:
  virtual ~AutomationLayer() = default;
  // OleInitialize(nullptr). True when it succeeded (also when COM already was
  // initialised on this thread): then, and only then, one Uninitialize undoes it.
  // False when it failed, for instance on a thread whose COM is of the other
  // apartment kind; COM may still be usable there, and is not this caller's to undo.
  virtual bool Initialize() = 0;
  // OleUninitialize(); once for each Initialize that returned true.
  virtual void Uninitialize() = 0;
  // The object of a programmatic identifier, as IDispatch, in or out of process.
  // Throws EOleSysError.
  virtual IDispatch* CreateObject(const std::wstring& progId) = 0;
  // Resolves the member by name and invokes it as a method call or property read.
  // Throws EOleError (no such member), EOleException (the object's own error) or
  // EOleSysError.
  virtual Variant Call(IDispatch* object, const std::wstring& member,
                       const std::vector<AutomationArgument>& arguments) = 0;
  virtual void Release(IDispatch* object) = 0;
};

// The system's COM.
AutomationLayer& SystemAutomation();

// The arguments as COM wants them: the last one first.
std::vector<Variant> ArgumentsForInvoke(const std::vector<AutomationArgument>& arguments);

// Conversions of a member's result. Each throws EVariantTypeCastError when the
// value cannot be converted.
std::int32_t VariantToInt(const VARIANT& value);
// A null value reads as the empty text, like an empty one.
std::string VariantToText(const VARIANT& value);
// Takes the object out of the variant; the caller now owns the reference.
IDispatch* TakeObject(Variant& value);

}  // namespace sys::windows
