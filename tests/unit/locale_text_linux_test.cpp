// Texts in a locale's character set turned into UTF-8: what the locale data and
// the C library's messages become in the report, whatever bytes they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_encoding.h"
#include "platform/system/linux/locale_text.h"

namespace {

// Besides the expected text, every result must be wholly valid UTF-8, because ValidUtf8Prefix must
// cover its full length. Bad or truncated sequences become U+FFFD, and an unknown or empty
// character set keeps ASCII but replaces other bytes.
TEST(LocaleText, ConvertsFromTheCharacterSetAndNeverGivesInvalidUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* codeset;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"ASCII in any character set", "Norway", "EUC-JP", "Norway"},
      {"ISO-8859-1", "Norwegian Bokm\xe5l", "ISO-8859-1", "Norwegian Bokmål"},
      {"KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4", "KOI8-R", "Привет"},
      {"EUC-JP, the date format's words", "%Y\xc7\xaf%m\xb7\xee%d\xc6\xfc", "EUC-JP", "%Y年%m月%d日"},
      {"EUC-JP with a bad second byte", "\xc6\x41x", "EUC-JP", "\uFFFDAx"},
      {"EUC-JP cut off at the end", "Bokm\xc6", "EUC-JP", "Bokm\uFFFD"},
      {"UTF-8 kept as it is", "Bokmål", "UTF-8", "Bokmål"},
      {"UTF-8 by glibc's other name", "Bokmål", "utf8", "Bokmål"},
      {"a byte UTF-8 does not allow", "Bokm\xe5l", "UTF-8", "Bokm\uFFFDl"},
      {"a character set iconv does not know", "Bokm\xe5l", "NO-SUCH-CHARSET", "Bokm\uFFFDl"},
      {"no character set named", "Bokm\xe5l", "", "Bokm\uFFFDl"},
      {"a long text, converted in pieces", std::string(3000, '\xe5'), "ISO-8859-1", [] {
         // Each of the 3000 single bytes becomes a two-byte UTF-8 character, so the expected text
         // is 6000 bytes.
         std::string out;
         for (int i = 0; i < 3000; ++i) out += "å";
         return out;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = sys::LocaleTextToUtf8(c.bytes, c.codeset);
    EXPECT_EQ(text, c.expected);
    // A result that contains U+FFFD must still pass this check.
    EXPECT_EQ(ValidUtf8Prefix(text), text.size());
  }
}

}  // namespace
