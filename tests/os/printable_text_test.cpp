// Control characters leave Kordex as '?': below 32 and 127 always, the C1
// controls too where the text is UTF-8; every other byte stays.
#include "os/printable_text.h"

#include <gtest/gtest.h>

namespace {

using platform::PrintableText;
using platform::TextEncoding;

TEST(PrintableText, ControlCharactersBecomeQuestionMarks) {
  struct Case {
    std::string text;
    TextEncoding encoding;
    std::string shown;
  };
  const Case cases[] = {
      {"Blues in E", TextEncoding::kSingleByte, "Blues in E"},
      {"\x1b[201~rm -rf ~\a", TextEncoding::kSingleByte, "?[201~rm -rf ~?"},
      {std::string("a\0b\tc\r\nd\x7f", 9), TextEncoding::kSingleByte, "a?b?c??d?"},
      // Code page 437 letters (0x81 is u with diaeresis, 0x9B a cent sign) stay.
      {"\x81\x9b\xb3\xff", TextEncoding::kSingleByte, "\x81\x9b\xb3\xff"},
      {"caf\xc3\xa9 \xe2\x99\xaa", TextEncoding::kUtf8, "caf\xc3\xa9 \xe2\x99\xaa"},
      // U+009B is the one-byte CSI; U+0085 a line end; raw 0x9B alone too.
      {"\xc2\x9b"
       "201~ \xc2\x85 \x9b \x1b",
       TextEncoding::kUtf8, "?201~ ? ? ?"},
      // Bytes from 0xA0 outside any sequence are no controls.
      {"\xc2\xa0 \xe9", TextEncoding::kUtf8, "\xc2\xa0 \xe9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintableText(c.text, c.encoding), c.shown) << testing::PrintToString(c.text);
  }
}

}  // namespace
