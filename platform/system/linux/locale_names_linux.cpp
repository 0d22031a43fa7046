#include <langinfo.h>
#include <locale.h>

#include "platform/system/locale_names.h"

namespace sys {
namespace {

// glibc's locale identification names the language and territory in English.
// The C and POSIX locales name none; their placeholder texts count as empty.
std::string IdentificationName(locale_t locale, nl_item item) {
  const char* name = nl_langinfo_l(item, locale);
  if (name == nullptr) return {};
  const std::string text(name);
  if (text == "ISO" || text == "POSIX") return {};
  return text;
}

class LinuxLocaleInfo final : public LocaleInfo {
 public:
  LocaleNames Query() override {
    // The user's locale from the environment, without touching the process's own.
    locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
      locale = newlocale(LC_IDENTIFICATION_MASK, "", static_cast<locale_t>(nullptr));
      if (locale == static_cast<locale_t>(nullptr)) return {};
    }
    LocaleNames names{IdentificationName(locale, _NL_IDENTIFICATION_LANGUAGE),
                      IdentificationName(locale, _NL_IDENTIFICATION_TERRITORY)};
    freelocale(locale);
    return names;
  }
};

}  // namespace

LocaleInfo& LocaleInfo::Platform() {
  static LinuxLocaleInfo instance;
  return instance;
}

}  // namespace sys
