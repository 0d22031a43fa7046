#include "platform/system/linux/system_error_text.h"

#include <langinfo.h>

#include <cstring>

#include "platform/system/linux/locale_text.h"

namespace sys {

// The message comes translated for LC_MESSAGES and written in LC_CTYPE's
// character set.
std::string SystemErrorText(int error) {
  char buffer[256];
  return LocaleTextToUtf8(strerror_r(error, buffer, sizeof buffer), nl_langinfo(CODESET));
}

}  // namespace sys
