#pragma once
// The C library's message for an errno value, in the language of the user's
// locale, as UTF-8.
#include <string>

namespace sys {

std::string SystemErrorText(int error);

}  // namespace sys
