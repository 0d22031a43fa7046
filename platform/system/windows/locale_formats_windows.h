#pragma once
// The date-time settings on Windows, read from the locale of the calling thread
// as it is at the first read.
#include <memory>

#include "platform/system/locale_formats.h"

namespace sys::windows {

// A reader of its own; the program uses the one of LocaleFormats::Platform().
std::unique_ptr<LocaleFormats> NewThreadLocaleFormats();

}  // namespace sys::windows
