#include <langinfo.h>
#include <locale.h>

#include "platform/system/linux/locale_text.h"
#include "platform/system/locale_names.h"
#include "platform/system/platform_facilities.h"

namespace sys {
namespace {

// The character set the locale's identification texts are written in: its own,
// which need not be LC_CTYPE's when the categories come from different locales.
const char* IdentificationCodeset(locale_t locale) {
  const char* codeset = nl_langinfo_l(_NL_IDENTIFICATION_CODESET, locale);
  return codeset != nullptr && *codeset != '\0' ? codeset : nl_langinfo_l(CODESET, locale);
}

// glibc's locale identification names the language and territory in English,
// though not always in ASCII ("Norwegian Bokmål").
// The C and POSIX locales name none; their placeholder texts count as empty.
std::string IdentificationName(locale_t locale, nl_item item) {
  const char* name = nl_langinfo_l(item, locale);
  if (name == nullptr) return {};
  const std::string_view text(name);
  if (text == "ISO" || text == "POSIX") return {};
  return LocaleTextToUtf8(text, IdentificationCodeset(locale));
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

std::unique_ptr<LocaleInfo> MakePlatformLocaleInfo() { return std::make_unique<LinuxLocaleInfo>(); }

}  // namespace sys
