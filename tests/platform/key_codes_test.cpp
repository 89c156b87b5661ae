// Key codes of typed characters and Alt/Ctrl letters against the PC keyboard.
#include "platform/key_codes.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(KeyCodesTest, ForCharUsesTheKeysScanCode) {
  struct Case {
    uint8_t ch;
    uint16_t code;
  };
  // The high byte is the scan code, the low byte the character: 'a' and 'A' share key 0x1E and
  // give 0x1E61 and 0x1E41. 0x82 has no key of its own, so its scan code is 0.
  const Case cases[] = {
      {'a', 0x1E61},  {'A', 0x1E41},  {'z', 0x2C7A},  {'1', 0x0231},  {'!', 0x0221},
      {'0', 0x0B30},  {'-', 0x0C2D},  {'=', 0x0D3D},  {' ', 0x3920},  {'/', 0x352F},
      {'~', 0x297E},  {'\r', Enter},  {'\t', Tab},    {0x1B, Esc},    {0x08, Back},
      {0x03, 0x2E03}, {0x16, 0x2F16}, {0x12, 0x1312}, {0x82, 0x0082},
  };
  for (const Case& c : cases) EXPECT_EQ(ForChar(c.ch), c.code) << "char " << int(c.ch);
}

TEST(KeyCodesTest, AltAndCtrlLetters) {
  EXPECT_EQ(AltLetter('x'), AltX);
  EXPECT_EQ(AltLetter('X'), AltX);
  EXPECT_EQ(AltLetter('f'), 0x2100);
  // Zero means there is no such letter key.
  EXPECT_EQ(AltLetter('1'), 0);
  EXPECT_EQ(CtrlLetter('c'), 0x2E03);
  EXPECT_EQ(CtrlLetter('V'), 0x2F16);
  EXPECT_EQ(CtrlLetter('?'), 0);
}

TEST(KeyCodesTest, LetterOfScanInvertsAltLetter) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // The shift leaves the scan code: 'F' gives 0x2100, then 0x21, then 'F' again.
    EXPECT_EQ(LetterOfScan(static_cast<uint8_t>(AltLetter(letter) >> 8)), letter);
  }
  EXPECT_EQ(LetterOfScan(0x01), 0);  // Esc
  EXPECT_EQ(LetterOfScan(0x3B), 0);  // F1
}

}  // namespace
}  // namespace kb
