// The OSC 52 sequence: base64 as RFC 4648 spells it, and the size limit
// beyond which nothing is sent.
#include "screen/clipboard_sequence.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipboardSequence, Base64OfTheStandardsExamples) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) EXPECT_EQ(platform::Base64(plain), encoded) << plain;
  EXPECT_EQ(platform::Base64("\xff\xfe\r\n"), "//4NCg==") << "bytes above 127 and line ends";
}

TEST(ClipboardSequence, OneSequenceUpToTheLimitAndNothingBeyond) {
  EXPECT_EQ(platform::ClipboardSequence("E|-5-|\r\n"), "\x1b]52;c;RXwtNS18DQo=\a");
  // 7 bytes of head and 1 of end leave 99,992 digits: 74,994 bytes of text.
  EXPECT_EQ(platform::ClipboardSequence(std::string(74994, 'x'))->size(),
            platform::kClipboardSequenceLimit);
  EXPECT_FALSE(platform::ClipboardSequence(std::string(74995, 'x')).has_value());
}

}  // namespace
