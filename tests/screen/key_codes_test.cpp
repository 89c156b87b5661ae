// The key code table against the PC keyboard: the named keys, typed
// characters and Alt/Ctrl letters.
#include "screen/key_codes.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// The expected codes are written out as numbers, so a changed constant fails here by name. The
// high byte is the key's scan code and the low byte its character, or 0 where it has none: Enter
// is 1C and 0D, Up is 48 and 00.
TEST(KeyCodesTest, NamedKeysHaveTheirPcCodes) {
  struct Case {
    const char* name;
    uint16_t key;
    uint16_t code;
  };
  // F11 and F12 do not continue the run of F1 to F10: 0x4400 is followed by 0x8500. So ShiftFn,
  // CtrlFn and AltFn are tried at 1 and 10, and the two later keys have constants of their own.
  // Character and ControlCharacter leave the scan code 0.
  const Case cases[] = {
      {"Esc", Esc, 0x011B},
      {"Enter", Enter, 0x1C0D},
      {"Back", Back, 0x0E08},
      {"CtrlBack", CtrlBack, 0x0E7F},
      {"Tab", Tab, 0x0F09},
      {"ShiftTab", ShiftTab, 0x0F00},
      {"Up", Up, 0x4800},
      {"Down", Down, 0x5000},
      {"Left", Left, 0x4B00},
      {"Right", Right, 0x4D00},
      {"Home", Home, 0x4700},
      {"End", End, 0x4F00},
      {"PgUp", PgUp, 0x4900},
      {"PgDn", PgDn, 0x5100},
      {"Ins", Ins, 0x5200},
      {"Del", Del, 0x5300},
      {"ShiftIns", ShiftIns, 0x0500},
      {"ShiftDel", ShiftDel, 0x0700},
      {"CtrlUp", CtrlUp, 0x8D00},
      {"CtrlDown", CtrlDown, 0x9100},
      {"CtrlLeft", CtrlLeft, 0x7300},
      {"CtrlRight", CtrlRight, 0x7400},
      {"CtrlHome", CtrlHome, 0x7700},
      {"CtrlEnd", CtrlEnd, 0x7500},
      {"CtrlPgUp", CtrlPgUp, 0x8400},
      {"CtrlPgDn", CtrlPgDn, 0x7600},
      {"CtrlIns", CtrlIns, 0x0400},
      {"CtrlDel", CtrlDel, 0x0600},
      {"AltUp", AltUp, 0x9800},
      {"AltDown", AltDown, 0xA000},
      {"AltLeft", AltLeft, 0x9B00},
      {"AltRight", AltRight, 0x9D00},
      {"AltHome", AltHome, 0x9700},
      {"AltEnd", AltEnd, 0x9F00},
      {"AltPgUp", AltPgUp, 0x9900},
      {"AltPgDn", AltPgDn, 0xA100},
      {"AltIns", AltIns, 0xA200},
      {"AltDel", AltDel, 0xA300},
      {"AltBack", AltBack, 0x0E00},
      {"AltEnter", AltEnter, 0x1C00},
      {"AltTab", AltTab, 0xA500},
      {"Alt1", Alt1, 0x7800},
      {"Alt0", Alt0, 0x8100},
      {"AltMinus", AltMinus, 0x8200},
      {"AltEquals", AltEquals, 0x8300},
      {"F1", F1, 0x3B00},
      {"F10", F10, 0x4400},
      {"F11", F11, 0x8500},
      {"F12", F12, 0x8600},
      {"ShiftF1", ShiftFn(1), 0x5400},
      {"ShiftF10", ShiftFn(10), 0x5D00},
      {"ShiftF11", ShiftF11, 0x8700},
      {"ShiftF12", ShiftF12, 0x8800},
      {"CtrlF1", CtrlFn(1), 0x5E00},
      {"CtrlF10", CtrlFn(10), 0x6700},
      {"CtrlF11", CtrlF11, 0x8900},
      {"CtrlF12", CtrlF12, 0x8A00},
      {"AltF1", AltFn(1), 0x6800},
      {"AltF10", AltFn(10), 0x7100},
      {"AltF11", AltF11, 0x8B00},
      {"AltF12", AltF12, 0x8C00},
      {"AltX", AltX, 0x2D00},
      {"AltM", AltM, 0x3200},
      {"CtrlY", CtrlY, 0x1519},
      {"CtrlC", CtrlC, 0x2E03},
      {"H alone", Character('H'), 0x0048},
      {"Ctrl+R alone", ControlCharacter('R'), 0x0012},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.code) << c.name;
  // The low byte of 0x1C0D is 0x0D.
  EXPECT_EQ(CharOf(Enter), '\r');
}

TEST(KeyCodesTest, ForCharUsesTheKeysScanCode) {
  struct Case {
    uint8_t ch;
    uint16_t code;
  };
  // Where one byte fits two keys, the key with a name wins: 0x08 is Back, not Ctrl+H, and 0x0D is
  // Enter, not Ctrl+M. Other control bytes take the scan code of their key, as 0x03 does with C
  // (0x2E). 0x82 has no key and gets scan code 0.
  const Case cases[] = {
      {'a', 0x1E61},  {'A', 0x1E41},  {'z', 0x2C7A},  {'1', 0x0231},  {'!', 0x0221},
      {'0', 0x0B30},  {'-', 0x0C2D},  {'=', 0x0D3D},  {' ', 0x3920},  {'/', 0x352F},
      {'~', 0x297E},  {'\r', Enter},  {'\t', Tab},    {0x1B, Esc},    {0x08, Back},
      {0x03, 0x2E03}, {0x16, 0x2F16}, {0x12, 0x1312}, {0x82, 0x0082}, {0x00, 0x0300},
      {0x1C, 0x2B1C}, {0x1D, 0x1B1D}, {0x1E, 0x071E}, {0x1F, 0x0C1F}, {0x7F, CtrlBack},
  };
  // The cast makes the message print a number, since a uint8_t streams as a character.
  for (const Case& c : cases) EXPECT_EQ(ForChar(c.ch), c.code) << "char " << int(c.ch);
}

TEST(KeyCodesTest, AltAndCtrlLetters) {
  EXPECT_EQ(AltLetter('x'), AltX);
  EXPECT_EQ(AltLetter('X'), AltX);
  EXPECT_EQ(AltLetter('f'), 0x2100);
  EXPECT_EQ(AltLetter('1'), 0);
  // 'c' is the third letter, so the low byte is 3, under scan code 0x2E; case makes no difference.
  EXPECT_EQ(CtrlLetter('c'), 0x2E03);
  EXPECT_EQ(CtrlLetter('V'), 0x2F16);
  EXPECT_EQ(CtrlLetter('?'), 0);
}

TEST(KeyCodesTest, LetterOfScanInvertsAltLetter) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // The round trip over the alphabet also proves that no two letters share a scan code.
    EXPECT_EQ(LetterOfScan(static_cast<uint8_t>(AltLetter(letter) >> 8)), letter);
  }
  EXPECT_EQ(LetterOfScan(0x01), 0);  // Esc
  EXPECT_EQ(LetterOfScan(0x3B), 0);  // F1
}

}  // namespace
}  // namespace kb
