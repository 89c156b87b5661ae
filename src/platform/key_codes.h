// The 16-bit key codes the program works with: scan code in the high byte,
// character in the low byte, as the PC keyboard BIOS reports them.
#pragma once

#include <cstdint>

namespace kb {

constexpr uint16_t Esc = 0x011B;
constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Back = 0x0E08;
constexpr uint16_t CtrlBack = 0x0E7F;
constexpr uint16_t Tab = 0x0F09;
constexpr uint16_t ShiftTab = 0x0F00;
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
constexpr uint16_t CtrlLeft = 0x7300;
constexpr uint16_t CtrlRight = 0x7400;
constexpr uint16_t CtrlEnd = 0x7500;
constexpr uint16_t CtrlPgDn = 0x7600;
constexpr uint16_t CtrlHome = 0x7700;
constexpr uint16_t CtrlPgUp = 0x8400;
constexpr uint16_t CtrlIns = 0x0400;
constexpr uint16_t CtrlDel = 0x0600;
constexpr uint16_t ShiftIns = 0x0500;
constexpr uint16_t ShiftDel = 0x0700;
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

// Alt+letter: the scan code of the letter's key, character 0.
uint16_t AltLetter(char letter);  // 'a'..'z' or 'A'..'Z'; 0 for anything else
// Ctrl+letter: scan code of the key, character 1..26.
uint16_t CtrlLetter(char letter);
// A plain printable character or control character with its usual scan code.
uint16_t ForChar(uint8_t ch);
// The letter whose key has this scan code (for Alt+letter decoding), in upper
// case; 0 if none.
char LetterOfScan(uint8_t scan);

constexpr uint16_t AltX = 0x2D00;

}  // namespace kb
