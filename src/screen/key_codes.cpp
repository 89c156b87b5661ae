// Key codes as the PC keyboard reports them: the scan code of the key that
// makes a character, so that typed text and Alt/Ctrl combinations carry the
// same codes the rest of the program compares against.
#include "screen/key_codes.h"

#include <array>

namespace kb {
namespace {

// Scan code of the key for each printable ASCII character 0x20..0x7E
// (shifted characters share the key of their unshifted partner).
constexpr std::array<uint8_t, 95> kPrintableScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

}  // namespace

uint16_t ForChar(uint8_t ch) {
  switch (ch) {
    case 0x00:
      return CtrlAt;
    case 0x08:
      return Back;
    case 0x09:
      return Tab;
    case 0x0D:
      return Enter;
    case 0x1B:
      return Esc;
    case 0x1C:
      return CtrlBackslash;
    case 0x1D:
      return CtrlRightBracket;
    case 0x1E:
      return CtrlCaret;
    case 0x1F:
      return CtrlUnderscore;
    case 0x7F:
      return CtrlBack;
    default:
      break;
  }
  if (ch < 0x20) return CtrlLetter(static_cast<char>('A' + ch - 1));
  if (ch < 0x7F) return static_cast<uint16_t>((kPrintableScan[ch - 0x20] << 8) | ch);
  return ch;  // characters above 127 come from no key of their own
}

char LetterOfScan(uint8_t scan) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (detail::ScanOfLetter(letter) == scan) return letter;
  }
  return 0;
}

}  // namespace kb
