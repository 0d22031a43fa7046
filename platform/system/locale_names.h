#pragma once
// The English names of the language and country of the user's locale.
#include <string>

namespace sys {

struct LocaleNames {
  std::string language;  // UTF-8; empty when the system gives none
  std::string country;
};

class LocaleInfo {
 public:
  virtual ~LocaleInfo() = default;
  virtual LocaleNames Query() = 0;
};

}  // namespace sys
