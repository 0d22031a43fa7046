#pragma once
// The date-time settings on Windows, read from the locale of the calling thread
// as it is at the first read.
#include <memory>

#include "platform/system/locale_formats.h"

namespace sys::windows {

// A reader of its own, as the program's facilities make one.
std::unique_ptr<LocaleFormats> NewThreadLocaleFormats();

}  // namespace sys::windows
