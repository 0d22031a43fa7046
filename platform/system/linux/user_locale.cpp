#include "platform/system/linux/user_locale.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <string>

namespace sys {
namespace {

bool CharactersAreUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

// "nb_NO.ISO-8859-1" gives "nb_NO.UTF-8", "sr_RS@latin" "sr_RS.UTF-8@latin".
std::string Utf8Sibling(const std::string& name) {
  const std::size_t at = name.find('@');
  const std::string modifier = at == std::string::npos ? std::string() : name.substr(at);
  std::string base = name.substr(0, at);
  base = base.substr(0, base.find('.'));
  return base + ".UTF-8" + modifier;
}

}  // namespace

void UseUserLocale() {
  setlocale(LC_ALL, "");
  if (CharactersAreUtf8()) return;
  const char* current = setlocale(LC_CTYPE, nullptr);
  const std::string name = current != nullptr ? current : "C";
  // The window's Qt takes the user's language from the other categories and
  // wants UTF-8 characters; error messages are then UTF-8 too.
  for (const std::string& candidate : {Utf8Sibling(name), std::string("C.UTF-8")})
    if (setlocale(LC_CTYPE, candidate.c_str()) != nullptr) return;
}

}  // namespace sys
