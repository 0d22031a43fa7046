#pragma once
// The errors of COM automation, as the services section reports them.
#include <windows.h>

#include <string>

#include "common/exception.h"

namespace sys::windows {

// An automation failure without a COM result code (an object lacking a member).
class EOleError : public Exception {
 public:
  using Exception::Exception;
};

// A COM call failed with a result code; the message is the system's text for it.
class EOleSysError : public EOleError {
 public:
  explicit EOleSysError(HRESULT code);
  EOleSysError(const std::string& message, HRESULT code) : EOleError(message), code_(code) {}
  HRESULT ErrorCode() const { return code_; }

 private:
  HRESULT code_;
};

// The called object raised an error of its own and described it.
class EOleException : public EOleSysError {
 public:
  using EOleSysError::EOleSysError;
};

// A variant whose value cannot be converted to the type asked for.
class EVariantTypeCastError : public Exception {
 public:
  using Exception::Exception;
};

// The system's text for a COM result code; when the system has none (WMI's own
// codes, or Wine), a text with the code in hexadecimal.
std::string OleErrorText(HRESULT code);

}  // namespace sys::windows
