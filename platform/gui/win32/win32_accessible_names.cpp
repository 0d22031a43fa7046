#include "platform/gui/win32/win32_accessible_names.h"

#include <oleacc.h>

#include <string>

#include "platform/gui/win32/win32_window_class.h"
#include "platform/windows/wide_text.h"

namespace gui::win32 {

namespace {

// The ID of a static control no one addresses (IDC_STATIC in resource scripts).
const HMENU kUnaddressed = reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1));

// The service's class and interface and the Name property, as oleacc.h gives
// them. Defined here: MinGW's library of such GUIDs also defines oleacc.dll's
// own, which the Windows tests take from oleacc's import library.
constexpr CLSID kAccPropServicesClass{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kAccPropServicesInterface{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr MSAAPROPID kNameProperty{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

}  // namespace

AccessibleNames::AccessibleNames() {
  // S_FALSE (already initialised here) also wants its CoUninitialize.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comInitialized_ = SUCCEEDED(com);
  if (FAILED(CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, kAccPropServicesInterface,
                              reinterpret_cast<void**>(&service_))))
    service_ = nullptr;
}

AccessibleNames::~AccessibleNames() {
  Clear();
  if (service_ != nullptr) service_->Release();
  if (comInitialized_) CoUninitialize();
}

void AccessibleNames::CreateLabel(HWND parent, std::string_view name) {
  // Without WS_VISIBLE and WS_TABSTOP: never drawn, never focused. A label that
  // could not be made leaves the control unnamed, nothing worse.
  CreateWindowExW(0, L"STATIC", win::WideFromUtf8(name).c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                  parent, kUnaddressed, Instance(), nullptr);
}

void AccessibleNames::Annotate(HWND control, std::string_view name) {
  if (service_ == nullptr) return;
  const std::wstring text = win::WideFromUtf8(name);
  if (SUCCEEDED(service_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kNameProperty,
                                         text.c_str())))
    annotated_.push_back(control);
}

void AccessibleNames::Clear() {
  if (service_ == nullptr) return;
  MSAAPROPID name = kNameProperty;
  for (HWND control : annotated_)
    service_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
  annotated_.clear();
}

}  // namespace gui::win32
