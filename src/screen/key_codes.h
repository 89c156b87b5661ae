// Every key code the program works with, in one table: scan code in the high
// byte, character in the low byte, as the PC keyboard BIOS reports them. The
// screen back ends produce these codes and the rest of the program compares
// against them by name.
#pragma once

#include <cstdint>

namespace kb {

// No key (a menu item or status line entry without a hot key).
constexpr uint16_t NoKey = 0;

constexpr uint16_t Esc = 0x011B;
constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Back = 0x0E08;
constexpr uint16_t CtrlBack = 0x0E7F;
constexpr uint16_t Tab = 0x0F09;
constexpr uint16_t ShiftTab = 0x0F00;

// The movement and editing keys, alone and with Shift, Ctrl or Alt.
constexpr uint16_t Up = 0x4800;
constexpr uint16_t Down = 0x5000;
constexpr uint16_t Left = 0x4B00;
constexpr uint16_t Right = 0x4D00;
constexpr uint16_t Home = 0x4700;
constexpr uint16_t End = 0x4F00;
constexpr uint16_t PgUp = 0x4900;
constexpr uint16_t PgDn = 0x5100;
constexpr uint16_t Ins = 0x5200;
constexpr uint16_t Del = 0x5300;
constexpr uint16_t ShiftIns = 0x0500;
constexpr uint16_t ShiftDel = 0x0700;
constexpr uint16_t CtrlUp = 0x8D00;
constexpr uint16_t CtrlDown = 0x9100;
constexpr uint16_t CtrlLeft = 0x7300;
constexpr uint16_t CtrlRight = 0x7400;
constexpr uint16_t CtrlHome = 0x7700;
constexpr uint16_t CtrlEnd = 0x7500;
constexpr uint16_t CtrlPgUp = 0x8400;
constexpr uint16_t CtrlPgDn = 0x7600;
constexpr uint16_t CtrlIns = 0x0400;
constexpr uint16_t CtrlDel = 0x0600;
constexpr uint16_t AltUp = 0x9800;
constexpr uint16_t AltDown = 0xA000;
constexpr uint16_t AltLeft = 0x9B00;
constexpr uint16_t AltRight = 0x9D00;
constexpr uint16_t AltHome = 0x9700;
constexpr uint16_t AltEnd = 0x9F00;
constexpr uint16_t AltPgUp = 0x9900;
constexpr uint16_t AltPgDn = 0xA100;
constexpr uint16_t AltIns = 0xA200;
constexpr uint16_t AltDel = 0xA300;

// Alt with the keys that carry no letter.
constexpr uint16_t AltBack = 0x0E00;
constexpr uint16_t AltEnter = 0x1C00;
constexpr uint16_t AltTab = 0xA500;
constexpr uint16_t Alt1 = 0x7800;  // Alt+2..Alt+9 follow one apart
constexpr uint16_t Alt0 = 0x8100;
constexpr uint16_t AltMinus = 0x8200;
constexpr uint16_t AltEquals = 0x8300;

// Ctrl with the keys whose control character is not a letter's.
constexpr uint16_t CtrlAt = 0x0300;  // Ctrl+2, character 0
constexpr uint16_t CtrlBackslash = 0x2B1C;
constexpr uint16_t CtrlRightBracket = 0x1B1D;
constexpr uint16_t CtrlCaret = 0x071E;       // Ctrl+6
constexpr uint16_t CtrlUnderscore = 0x0C1F;  // Ctrl+-

// The function keys, alone and with Shift, Ctrl or Alt.
constexpr uint16_t F1 = 0x3B00;
constexpr uint16_t F2 = 0x3C00;
constexpr uint16_t F3 = 0x3D00;
constexpr uint16_t F4 = 0x3E00;
constexpr uint16_t F5 = 0x3F00;
constexpr uint16_t F6 = 0x4000;
constexpr uint16_t F7 = 0x4100;
constexpr uint16_t F8 = 0x4200;
constexpr uint16_t F9 = 0x4300;
constexpr uint16_t F10 = 0x4400;
constexpr uint16_t F11 = 0x8500;
constexpr uint16_t F12 = 0x8600;
constexpr uint16_t ShiftF1 = 0x5400;  // ShiftF2..ShiftF10 follow one apart
constexpr uint16_t ShiftF11 = 0x8700;
constexpr uint16_t ShiftF12 = 0x8800;
constexpr uint16_t CtrlF1 = 0x5E00;  // CtrlF2..CtrlF10 follow one apart
constexpr uint16_t CtrlF11 = 0x8900;
constexpr uint16_t CtrlF12 = 0x8A00;
constexpr uint16_t AltF1 = 0x6800;  // AltF2..AltF10 follow one apart
constexpr uint16_t AltF11 = 0x8B00;
constexpr uint16_t AltF12 = 0x8C00;

// Shift, Ctrl or Alt with function key n (1..10).
constexpr uint16_t ShiftFn(int n) {
  return static_cast<uint16_t>(ShiftF1 + ((n - 1) << 8));
}
constexpr uint16_t CtrlFn(int n) {
  return static_cast<uint16_t>(CtrlF1 + ((n - 1) << 8));
}
constexpr uint16_t AltFn(int n) {
  return static_cast<uint16_t>(AltF1 + ((n - 1) << 8));
}

namespace detail {
// Scan code of the key of each letter A..Z.
inline constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

constexpr uint8_t ScanOfLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') return kLetterScan[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kLetterScan[letter - 'A'];
  return 0;
}
}  // namespace detail

// Alt+letter: the scan code of the letter's key, character 0.
// 'a'..'z' or 'A'..'Z'; 0 for anything else.
constexpr uint16_t AltLetter(char letter) {
  return static_cast<uint16_t>(detail::ScanOfLetter(letter) << 8);
}
// Ctrl+letter: scan code of the key, character 1..26; 0 for a non-letter.
constexpr uint16_t CtrlLetter(char letter) {
  const uint8_t scan = detail::ScanOfLetter(letter);
  if (scan == 0) return 0;
  return static_cast<uint16_t>((scan << 8) | (letter & 0x1F));
}

constexpr uint16_t AltA = AltLetter('A');
constexpr uint16_t AltB = AltLetter('B');
constexpr uint16_t AltC = AltLetter('C');
constexpr uint16_t AltD = AltLetter('D');
constexpr uint16_t AltE = AltLetter('E');
constexpr uint16_t AltF = AltLetter('F');
constexpr uint16_t AltG = AltLetter('G');
constexpr uint16_t AltH = AltLetter('H');
constexpr uint16_t AltI = AltLetter('I');
constexpr uint16_t AltJ = AltLetter('J');
constexpr uint16_t AltK = AltLetter('K');
constexpr uint16_t AltL = AltLetter('L');
constexpr uint16_t AltM = AltLetter('M');
constexpr uint16_t AltN = AltLetter('N');
constexpr uint16_t AltO = AltLetter('O');
constexpr uint16_t AltP = AltLetter('P');
constexpr uint16_t AltQ = AltLetter('Q');
constexpr uint16_t AltR = AltLetter('R');
constexpr uint16_t AltS = AltLetter('S');
constexpr uint16_t AltT = AltLetter('T');
constexpr uint16_t AltU = AltLetter('U');
constexpr uint16_t AltV = AltLetter('V');
constexpr uint16_t AltW = AltLetter('W');
constexpr uint16_t AltX = AltLetter('X');
constexpr uint16_t AltY = AltLetter('Y');
constexpr uint16_t AltZ = AltLetter('Z');

constexpr uint16_t CtrlA = CtrlLetter('A');
constexpr uint16_t CtrlB = CtrlLetter('B');
constexpr uint16_t CtrlC = CtrlLetter('C');
constexpr uint16_t CtrlD = CtrlLetter('D');
constexpr uint16_t CtrlE = CtrlLetter('E');
constexpr uint16_t CtrlF = CtrlLetter('F');
constexpr uint16_t CtrlG = CtrlLetter('G');
constexpr uint16_t CtrlH = CtrlLetter('H');
constexpr uint16_t CtrlI = CtrlLetter('I');
constexpr uint16_t CtrlJ = CtrlLetter('J');
constexpr uint16_t CtrlK = CtrlLetter('K');
constexpr uint16_t CtrlL = CtrlLetter('L');
constexpr uint16_t CtrlM = CtrlLetter('M');
constexpr uint16_t CtrlN = CtrlLetter('N');
constexpr uint16_t CtrlO = CtrlLetter('O');
constexpr uint16_t CtrlP = CtrlLetter('P');
constexpr uint16_t CtrlQ = CtrlLetter('Q');
constexpr uint16_t CtrlR = CtrlLetter('R');
constexpr uint16_t CtrlS = CtrlLetter('S');
constexpr uint16_t CtrlT = CtrlLetter('T');
constexpr uint16_t CtrlU = CtrlLetter('U');
constexpr uint16_t CtrlV = CtrlLetter('V');
constexpr uint16_t CtrlW = CtrlLetter('W');
constexpr uint16_t CtrlX = CtrlLetter('X');
constexpr uint16_t CtrlY = CtrlLetter('Y');
constexpr uint16_t CtrlZ = CtrlLetter('Z');

// A character alone, with no scan code: the key code a command sends to
// stand for a typed character (the view looks at the character only).
constexpr uint16_t Character(uint8_t ch) {
  return ch;
}
// Ctrl+letter as a character alone (1..26), with no scan code; Ctrl+I is
// also the character of Tab.
constexpr uint16_t ControlCharacter(char letter) {
  return static_cast<uint16_t>(CtrlLetter(letter) & 0x00FF);
}

// The character part of a key code.
constexpr uint8_t CharOf(uint16_t key_code) {
  return static_cast<uint8_t>(key_code & 0xFF);
}

// A plain printable character or control character with its usual scan code.
uint16_t ForChar(uint8_t ch);
// The letter whose key has this scan code (for Alt+letter decoding), in upper
// case; 0 if none.
char LetterOfScan(uint8_t scan);

}  // namespace kb
