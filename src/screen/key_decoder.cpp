// The xterm input grammar: plain bytes, Esc-prefixed Alt keys, CSI and SS3
// sequences for cursor, editing and function keys (with xterm's modifier
// parameter), SGR and X10 mouse reports, UTF-8 text mapped to code page 437,
// and bracketed pastes, whose text is kept as it came.
#include "screen/key_decoder.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "screen/glyphs.h"
#include "screen/key_codes.h"

namespace platform {
namespace {

constexpr char kEscByte = 0x1B;
// An unfinished sequence of up to 64 bytes waits for more. From 65 bytes on it is given up, so
// garbage cannot pile up in pending_.
constexpr size_t kMaxSequenceBytes = 64;
constexpr int kPasteStartNumber = 200;  // ESC [ 200 ~, the start of a paste

// clang-format off
enum class NamedKey : uint8_t {
  // The order matters twice: WithModifiers uses the value as a row number in kVariants, and
  // ParseCsi reaches F1..F5 by adding 0..4 to kF1. A new key needs its row at the same place, and
  // kNone has to stay last because it has no row.
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kNone,
};
// clang-format on

// The PC key codes of a key alone and with Shift, Ctrl or Alt held.
struct KeyVariants {
  // Where Shift has no code of its own, as with the arrows, shift repeats plain, so the key still
  // works with Shift held.
  uint16_t plain;
  uint16_t shift;
  uint16_t ctrl;
  uint16_t alt;
};

// clang-format off
constexpr std::array<KeyVariants, 22> kVariants = {{
    {kb::Up,    kb::Up,       kb::CtrlUp,    kb::AltUp},
    {kb::Down,  kb::Down,     kb::CtrlDown,  kb::AltDown},
    {kb::Left,  kb::Left,     kb::CtrlLeft,  kb::AltLeft},
    {kb::Right, kb::Right,    kb::CtrlRight, kb::AltRight},
    {kb::Home,  kb::Home,     kb::CtrlHome,  kb::AltHome},
    {kb::End,   kb::End,      kb::CtrlEnd,   kb::AltEnd},
    {kb::PgUp,  kb::PgUp,     kb::CtrlPgUp,  kb::AltPgUp},
    {kb::PgDn,  kb::PgDn,     kb::CtrlPgDn,  kb::AltPgDn},
    {kb::Ins,   kb::ShiftIns, kb::CtrlIns,   kb::AltIns},
    {kb::Del,   kb::ShiftDel, kb::CtrlDel,   kb::AltDel},
    {kb::F1,  kb::ShiftFn(1),  kb::CtrlFn(1),  kb::AltFn(1)},
    {kb::F2,  kb::ShiftFn(2),  kb::CtrlFn(2),  kb::AltFn(2)},
    {kb::F3,  kb::ShiftFn(3),  kb::CtrlFn(3),  kb::AltFn(3)},
    {kb::F4,  kb::ShiftFn(4),  kb::CtrlFn(4),  kb::AltFn(4)},
    {kb::F5,  kb::ShiftFn(5),  kb::CtrlFn(5),  kb::AltFn(5)},
    {kb::F6,  kb::ShiftFn(6),  kb::CtrlFn(6),  kb::AltFn(6)},
    {kb::F7,  kb::ShiftFn(7),  kb::CtrlFn(7),  kb::AltFn(7)},
    {kb::F8,  kb::ShiftFn(8),  kb::CtrlFn(8),  kb::AltFn(8)},
    {kb::F9,  kb::ShiftFn(9),  kb::CtrlFn(9),  kb::AltFn(9)},
    {kb::F10, kb::ShiftFn(10), kb::CtrlFn(10), kb::AltFn(10)},
    {kb::F11, kb::ShiftF11,   kb::CtrlF11,   kb::AltF11},
    {kb::F12, kb::ShiftF12,   kb::CtrlF12,   kb::AltF12},
}};
// clang-format on

// xterm's modifier parameter is 1 + (Shift 1 | Alt 2 | Ctrl 4); Ctrl wins
// over Alt, Alt over Shift, since a PC key code carries only one of them.
uint16_t WithModifiers(NamedKey key, int modifier_param) {
  // This has to come before the lookup: kNone is 22, one past the last row. The 0 is then dropped
  // by EmitKey.
  if (key == NamedKey::kNone) return 0;
  const KeyVariants& variants = kVariants[static_cast<size_t>(key)];
  // 5 gives bits 4, Ctrl; 6 gives bits 5, Ctrl+Shift, which also ends as Ctrl. An empty field
  // (-1), 0 and 1 all mean no modifier.
  const int bits = modifier_param >= 2 ? modifier_param - 1 : 0;
  if (bits & 4) return variants.ctrl;
  if (bits & 2) return variants.alt;
  if (bits & 1) return variants.shift;
  return variants.plain;
}

// The keys of ESC [ n ~.
NamedKey TildeKey(int number) {
  // The numbers have gaps (16 and 22 among them); those fall to kNone and give no event.
  switch (number) {
    case 1:
    case 7:
      return NamedKey::kHome;
    case 2:
      return NamedKey::kIns;
    case 3:
      return NamedKey::kDel;
    case 4:
    case 8:
      return NamedKey::kEnd;
    case 5:
      return NamedKey::kPgUp;
    case 6:
      return NamedKey::kPgDn;
    case 11:
      return NamedKey::kF1;
    case 12:
      return NamedKey::kF2;
    case 13:
      return NamedKey::kF3;
    case 14:
      return NamedKey::kF4;
    case 15:
      return NamedKey::kF5;
    case 17:
      return NamedKey::kF6;
    case 18:
      return NamedKey::kF7;
    case 19:
      return NamedKey::kF8;
    case 20:
      return NamedKey::kF9;
    case 21:
      return NamedKey::kF10;
    case 23:
      return NamedKey::kF11;
    case 24:
      return NamedKey::kF12;
    default:
      return NamedKey::kNone;
  }
}

// The keys named by the final letter of ESC [ 1 ; m X and ESC O X.
NamedKey LetterKey(char final_byte) {
  switch (final_byte) {
    case 'A':
      return NamedKey::kUp;
    case 'B':
      return NamedKey::kDown;
    case 'C':
      return NamedKey::kRight;
    case 'D':
      return NamedKey::kLeft;
    case 'H':
      return NamedKey::kHome;
    case 'F':
      return NamedKey::kEnd;
    case 'P':
      return NamedKey::kF1;
    case 'Q':
      return NamedKey::kF2;
    case 'R':
      return NamedKey::kF3;
    case 'S':
      return NamedKey::kF4;
    default:
      return NamedKey::kNone;
  }
}

// rxvt sends Shift+arrows as ESC [ a..d and Ctrl+arrows as ESC O a..d.
NamedKey RxvtArrow(char final_byte) {
  switch (final_byte) {
    case 'a':
      return NamedKey::kUp;
    case 'b':
      return NamedKey::kDown;
    case 'c':
      return NamedKey::kRight;
    case 'd':
      return NamedKey::kLeft;
    default:
      return NamedKey::kNone;
  }
}

// Alt with a digit row key: Alt+1..Alt+9, Alt+0, Alt+-, Alt+=.
uint16_t AltDigitRow(char ch) {
  // '3' gives 0x7800 + (2 << 8) = 0x7A00.
  if (ch >= '1' && ch <= '9') return static_cast<uint16_t>(kb::Alt1 + ((ch - '1') << 8));
  if (ch == '0') return kb::Alt0;
  if (ch == '-') return kb::AltMinus;
  if (ch == '=') return kb::AltEquals;
  // For ParseEscape a 0 means there is no such Alt key, so it takes the Esc as a key by itself.
  return 0;
}

uint16_t ForControlByte(uint8_t byte) {
  switch (byte) {
    case 0x7F:
      return kb::Back;
    case 0x08:
      return kb::CtrlBack;
    case 0x09:
      return kb::Tab;
    case 0x0D:
      return kb::Enter;
    default:
      break;
  }
  // Byte 3 becomes 'C' and so 0x2E03, the scan code of C with character 3.
  if (byte >= 1 && byte <= 26) return kb::CtrlLetter(static_cast<char>('A' + byte - 1));
  return kb::ForChar(byte);
}

// A key the terminal reports as a code point with modifiers: xterm's
// modifyOtherKeys (ESC [ 27 ; m ; code ~) and the kitty keyboard protocol's
// disambiguation (ESC [ code ; m u). m is 1 + Shift 1 + Alt 2 + Ctrl 4 (lock
// bits ignored). Ctrl+Backspace, Backspace and Ctrl+H, or Tab and Ctrl+I,
// arrive apart this way. 0 for what has no PC key code.
uint16_t ForModifiedCodePoint(int code, int modifier_param) {
  // A missing or empty modifier field (1 or -1) leaves all bits clear. Alt is tested before Ctrl
  // below, so Ctrl+Alt+letter gives the Alt code here, unlike in WithModifiers.
  const int bits = modifier_param > 0 ? modifier_param - 1 : 0;
  const bool shift = (bits & 1) != 0;
  const bool alt = (bits & 2) != 0;
  const bool ctrl = (bits & 4) != 0;
  switch (code) {
    case 27:
      return kb::Esc;
    case 13:
      return alt ? 0x1C00 : kb::Enter;
    case 9:
      if (alt) return 0xA500;
      return shift ? kb::ShiftTab : kb::Tab;
    case 8:
    case 127:
      if (alt) return 0x0E00;
      return ctrl ? kb::CtrlBack : kb::Back;
    default:
      break;
  }
  // Both cases are folded to lower case first, so the case of a plain letter comes from the Shift
  // bit alone: 97 with Shift gives 65, 'A'.
  if (code >= 'A' && code <= 'Z') code += 32;
  if (code >= 'a' && code <= 'z') {
    if (alt) return kb::AltLetter(static_cast<char>(code));
    if (ctrl) return kb::CtrlLetter(static_cast<char>(code));
    return kb::ForChar(static_cast<uint8_t>(shift ? code - 32 : code));
  }
  if (code >= 0x20 && code <= 0x7E) {
    if (alt) return AltDigitRow(static_cast<char>(code));
    // With Ctrl only the space bar has a code here, the same value as kb::CtrlAt; other characters
    // give 0 and are dropped.
    if (ctrl) return code == ' ' ? uint16_t{0x0300} : uint16_t{0};
    return kb::ForChar(static_cast<uint8_t>(code));
  }
  return 0;
}

// The three byte classes of a CSI sequence do not overlap. Control bytes, 0x7F and bytes from 0x80
// up belong to none of them, and that is how the parsers notice a sequence that was broken off.
bool IsFinalByte(uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool IsParameterByte(uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool IsIntermediateByte(uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool IsDigit(uint8_t byte) {
  return byte >= '0' && byte <= '9';
}

// Splits "1;5" into numbers; an empty field is -1. Fails on anything but
// digits and semicolons.
std::optional<std::vector<int>> ParseNumbers(std::string_view params) {
  std::vector<int> numbers;
  // No parameters give an empty list, not a list with one -1; callers tell the two apart by
  // size().
  if (params.empty()) return numbers;
  int value = -1;
  for (char ch : params) {
    if (ch == ';') {
      numbers.push_back(value);
      value = -1;
    } else if (IsDigit(static_cast<uint8_t>(ch))) {
      value = value < 0 ? 0 : value;
      // Digits stop counting once the value has reached 100000, so it stays at 999999 or below and
      // cannot overflow however many digits come.
      if (value < 100000) value = value * 10 + (ch - '0');
    } else {
      return std::nullopt;
    }
  }
  // The last field has no semicolon after it and is stored here: "1;5" gives {1, 5}, "5;" gives
  // {5, -1}.
  numbers.push_back(value);
  return numbers;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms) {
  // Old bytes are settled before the new ones join them. With Esc at 0 ms, an 'a' at 10 ms makes
  // Alt+A, but at 30 ms the Esc key comes out first and 'a' stands alone.
  Flush(now_ms);
  // Returning before last_byte_ms_ is set keeps an empty feed from pushing the deadline back.
  if (bytes.empty()) return;
  pending_.append(bytes);
  last_byte_ms_ = now_ms;
  Drain();
}

void KeyDecoder::Flush(int64_t now_ms) {
  const std::optional<int64_t> deadline = PendingDeadlineMs();
  if (!deadline || now_ms < *deadline) return;
  // The paste is checked first because an Esc pending inside one is a possible start of the end
  // marker, not a key. As the marker did not come, those bytes are text after all.
  if (in_paste_) {
    AppendPasteText(pending_);
    EndPaste();
  } else if (pending_ == std::string_view("\x1b")) {
    EmitKey(kb::Esc);
  } else if (pending_ == std::string_view("\x1bO")) {
    EmitKey(kb::AltO);
  }
  // Any other unfinished sequence or UTF-8 character is dropped here without an event.
  pending_.clear();
  skipping_csi_ = false;
}

std::optional<int64_t> KeyDecoder::PendingDeadlineMs() const {
  // A paste has a deadline even with pending_ empty, since its text has already moved to
  // paste_text_. The same holds below for skipping_csi_, whose bytes are dropped as they come.
  if (in_paste_) return last_byte_ms_ + kPasteTimeoutMs;
  if (pending_.empty() && !skipping_csi_) return std::nullopt;
  // ESC O is also what Alt+Shift+O sends, so like a lone Esc it gets the short wait; the user
  // would notice the longer one.
  const bool esc_alone =
      pending_ == std::string_view("\x1b") || pending_ == std::string_view("\x1bO");
  return last_byte_ms_ + (esc_alone ? kEscDelayMs : kSequenceTimeoutMs);
}

std::optional<InputEvent> KeyDecoder::Pop() {
  if (events_.empty()) return std::nullopt;
  // Moved rather than copied, as a paste event may carry up to kMaxPasteBytes of text.
  InputEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

std::optional<PositionReport> KeyDecoder::TakePositionReport() {
  // A report is handed out once; later calls give nothing until another arrives. A newer report
  // replaces one not yet taken.
  std::optional<PositionReport> report = position_report_;
  position_report_.reset();
  return report;
}

void KeyDecoder::Drain() {
  size_t pos = 0;
  // Both modes are tested again on each round because ParseOne can switch either on in the middle
  // of the bytes. Each complete step must use at least one byte, or this loop would not end.
  while (pos < pending_.size()) {
    if (in_paste_) {
      pos += TakePasteBytes(std::string_view(pending_).substr(pos));
      // Still in the paste means everything was taken except a tail that may begin the end marker;
      // it stays in pending_ for the next Feed.
      if (in_paste_) break;
      continue;
    }
    if (skipping_csi_) {
      const uint8_t byte = static_cast<uint8_t>(pending_[pos]);
      if (IsParameterByte(byte) || IsIntermediateByte(byte)) {
        ++pos;
        continue;
      }
      skipping_csi_ = false;
      // The final byte belongs to the dropped sequence. Any other byte, such as the Esc of a new
      // key, only ends the skipping and is decoded on the next round.
      if (IsFinalByte(byte)) ++pos;
      continue;
    }
    const Step step = ParseOne(std::string_view(pending_).substr(pos));
    // The unfinished bytes stay whole and are parsed again from their first byte when more arrive,
    // so parsers must emit nothing before they report an incomplete step.
    if (!step.complete) break;
    pos += step.consumed;
  }
  pending_.erase(0, pos);
}

KeyDecoder::Step KeyDecoder::ParseOne(std::string_view bytes) {
  // Needs at least one byte, which the loop in Drain ensures.
  const uint8_t byte = static_cast<uint8_t>(bytes[0]);
  if (byte == kEscByte) return ParseEscape(bytes);
  if (byte >= 0x80) return ParseUtf8(bytes);
  EmitKey(byte < 0x20 || byte == 0x7F ? ForControlByte(byte) : kb::ForChar(byte));
  return {true, 1};
}

KeyDecoder::Step KeyDecoder::ParseEscape(std::string_view bytes) {
  if (bytes.size() < 2) return {false, 0};
  const char next = bytes[1];
  // '[' and 'O' start longer sequences, so they are taken out before the letters; Alt with a
  // capital O is settled in ParseSs3 or, when nothing follows, in Flush.
  if (next == '[') return ParseCsi(bytes);
  if (next == 'O') return ParseSs3(bytes);
  uint16_t alt_code = 0;
  if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
    alt_code = kb::AltLetter(next);
  } else if (next == 0x7F || next == 0x08) {
    alt_code = kb::AltBack;
  } else if (next == 0x0D) {
    alt_code = kb::AltEnter;
  } else if (next == 0x09) {
    alt_code = kb::AltTab;
  } else {
    alt_code = AltDigitRow(next);
  }
  if (alt_code != 0) {
    EmitKey(alt_code);
    return {true, 2};
  }
  EmitKey(kb::Esc);  // Esc, then whatever follows on its own
  // Only the Esc is used up, so ESC ESC [ A gives the Esc key and then Up.
  return {true, 1};
}

KeyDecoder::Step KeyDecoder::ParseCsi(std::string_view bytes) {
  if (bytes.size() < 3) return {false, 0};
  if (bytes[2] == '[') {  // Linux console: ESC [ [ A..E are F1..F5
    if (bytes.size() < 4) return {false, 0};
    const char key = bytes[3];
    if (key >= 'A' && key <= 'E')
      EmitKey(WithModifiers(NamedKey(int(NamedKey::kF1) + key - 'A'), 1));
    // A control byte in the key's place is left for the next step, since it may be the Esc of
    // another key.
    return {true, static_cast<uint8_t>(key) < 0x20 ? size_t{3} : size_t{4}};
  }
  if (bytes[2] == 'M') {  // X10 mouse: ESC [ M and three raw bytes
    // The three bytes are counted, not checked by class, because coordinates can take values that
    // would otherwise read as a final byte or as text.
    if (bytes.size() < 6) return {false, 0};
    InterpretX10Mouse(static_cast<uint8_t>(bytes[3]), static_cast<uint8_t>(bytes[4]),
                      static_cast<uint8_t>(bytes[5]));
    return {true, 6};
  }
  size_t i = 2;
  while (i < bytes.size() && IsParameterByte(static_cast<uint8_t>(bytes[i]))) ++i;
  const size_t intermediates_start = i;
  while (i < bytes.size() && IsIntermediateByte(static_cast<uint8_t>(bytes[i]))) ++i;
  if (i == bytes.size()) {
    if (bytes.size() <= kMaxSequenceBytes) return {false, 0};
    // The end of the sequence is still to come; without this flag the rest of it would be decoded
    // as typed characters.
    skipping_csi_ = true;
    return {true, bytes.size()};
  }
  const uint8_t final_byte = static_cast<uint8_t>(bytes[i]);
  if (!IsFinalByte(final_byte)) return {true, i};  // broken off: drop it, decode the rest
  // ESC [ 1 ; 5 C arrives here as params "1;5", no intermediates and final byte 'C', and becomes
  // Ctrl+Right.
  InterpretCsi(bytes.substr(2, intermediates_start - 2),
               bytes.substr(intermediates_start, i - intermediates_start),
               static_cast<char>(final_byte));
  return {true, i + 1};
}

void KeyDecoder::InterpretCsi(std::string_view params, std::string_view intermediates,
                              char final_byte) {
  if (!intermediates.empty()) return;
  // SGR mouse reports are picked out before ParseNumbers, which would refuse the '<'.
  if (!params.empty() && params[0] == '<') {
    if (final_byte == 'M' || final_byte == 'm')
      InterpretSgrMouse(params.substr(1), final_byte == 'm');
    return;
  }
  const std::optional<std::vector<int>> numbers = ParseNumbers(params);
  if (!numbers) return;  // private markers, sub-parameters: nothing we know
  const int first = numbers->empty() ? -1 : (*numbers)[0];
  const int modifier = numbers->size() > 1 ? (*numbers)[1] : 1;
  // This must precede the key lookup, where R means F3. The two numbers are row and column here,
  // so modifier holds the column. One report uses up the expectation.
  if (final_byte == 'R' && expect_position_report_ && numbers->size() == 2) {
    expect_position_report_ = false;
    position_report_ = PositionReport{first, modifier};
    return;
  }
  switch (final_byte) {
    case '~':
      if (first == kPasteStartNumber && numbers->size() == 1) {
        // Only the mode changes here; Drain sees it on its next round and hands the following
        // bytes to TakePasteBytes.
        in_paste_ = true;
        paste_text_.clear();
        return;
      }
      // The order is 27 ; modifier ; code, so the character is the third number.
      if (first == 27 && numbers->size() == 3) {
        EmitKey(ForModifiedCodePoint((*numbers)[2], modifier));
        return;
      }
      EmitKey(WithModifiers(TildeKey(first), modifier));
      return;
    case 'u':
      if (numbers->size() <= 2) EmitKey(ForModifiedCodePoint(first, modifier));
      return;
    case '^':
      EmitKey(WithModifiers(TildeKey(first), 5));
      return;  // rxvt Ctrl
    case '@':
      EmitKey(WithModifiers(TildeKey(first), 6));
      return;  // rxvt Ctrl+Shift
    case 'Z':
      EmitKey(kb::ShiftTab);
      return;
    default:
      break;
  }
  // Letter keys carry no number or 1 in front. A position report that comes when none is expected
  // is thus dropped if its row is above 1, instead of turning into F3.
  if (first > 1 || numbers->size() > 2) return;
  const NamedKey rxvt = RxvtArrow(final_byte);
  if (rxvt != NamedKey::kNone) {
    // 2 is the modifier parameter for Shift.
    EmitKey(WithModifiers(rxvt, 2));
    return;
  }
  EmitKey(WithModifiers(LetterKey(final_byte), modifier));
}

KeyDecoder::Step KeyDecoder::ParseSs3(std::string_view bytes) {
  if (bytes.size() < 3) return {false, 0};
  size_t i = 2;
  int modifier = 0;
  while (i < bytes.size() && IsDigit(static_cast<uint8_t>(bytes[i]))) {
    // Some terminals put the modifier between O and the letter: ESC O 5 P is Ctrl+F1. The limit
    // keeps the value below 10000.
    if (modifier < 1000) modifier = modifier * 10 + (bytes[i] - '0');
    ++i;
  }
  if (i == bytes.size()) {
    if (bytes.size() <= kMaxSequenceBytes) return {false, 0};
    return {true, bytes.size()};
  }
  const uint8_t final_byte = static_cast<uint8_t>(bytes[i]);
  if (!IsFinalByte(final_byte)) {
    // With no digits read, ESC O was a key press of its own. In both cases the byte that broke the
    // sequence off is left for the next step.
    if (i == 2) EmitKey(kb::AltO);  // Alt+Shift+O, then the next byte alone
    return {true, i};
  }
  const char key = static_cast<char>(final_byte);
  const int modifier_param = i == 2 ? 1 : modifier;
  // The 16 characters match the 16 letters j..y one to one: 'j' gives '*', 'p' gives '0', 'y'
  // gives '9'.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";  // ESC O j..y
  if (key == 'M') {
    EmitKey(kb::Enter);
  } else if (key >= 'j' && key <= 'y') {
    EmitKey(kb::ForChar(static_cast<uint8_t>(kKeypad[key - 'j'])));
  } else if (key == 'X') {
    EmitKey(kb::ForChar('='));
  } else if (RxvtArrow(key) != NamedKey::kNone) {
    EmitKey(WithModifiers(RxvtArrow(key), 5));
  } else {
    EmitKey(WithModifiers(LetterKey(key), modifier_param));
  }
  return {true, i + 1};
}

KeyDecoder::Step KeyDecoder::ParseUtf8(std::string_view bytes) {
  const uint8_t lead = static_cast<uint8_t>(bytes[0]);
  size_t length = 0;
  char32_t code_point = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
  } else {
    return {true, 1};  // a stray continuation byte or an invalid lead byte
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {false, 0};
    const uint8_t byte = static_cast<uint8_t>(bytes[i]);
    // The offending byte is not used up: 0xE2 followed by 'a' drops the 0xE2, and the 'a' is still
    // typed.
    if ((byte & 0xC0) != 0x80) return {true, i};
    // Each continuation byte adds six bits: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  // Overlong forms and values beyond Unicode are used up whole without an event, as is a character
  // that has no code page 437 form.
  if (code_point < smallest || code_point > 0x10FFFF) return {true, length};
  if (const std::optional<uint8_t> ch = Cp437FromUnicode(code_point)) EmitKey(kb::ForChar(*ch));
  return {true, length};
}

void KeyDecoder::InterpretSgrMouse(std::string_view params, bool released) {
  const std::optional<std::vector<int>> numbers = ParseNumbers(params);
  if (!numbers || numbers->size() != 3) return;
  for (int number : *numbers) {
    if (number < 0) return;
  }
  // Reports count cells from 1, events from 0: "0;10;5" is the left button at x 9, y 4.
  MouseReport((*numbers)[0], (*numbers)[1] - 1, (*numbers)[2] - 1, released);
}

void KeyDecoder::InterpretX10Mouse(uint8_t code, uint8_t column, uint8_t row) {
  const int button_code = code - 32;
  if (button_code < 0) return;
  // X10 adds 32 to each value and counts cells from 1, so 33 is the first column or row. Button 3
  // stands for a release, with no word on which button.
  MouseReport(button_code, column - 33, row - 33, (button_code & 3) == 3);
}

// Report codes: bits 0..1 button (0 left, 1 middle, 2 right, 3 released in
// X10 reports), 4/8/16 Shift/Meta/Ctrl, 32 motion, 64 wheel, 128 extra buttons.
void KeyDecoder::MouseReport(int code, int x, int y, bool released) {
  if (code & (64 | 128)) return;  // the wheel and extra buttons do nothing here
  x = x < 0 ? 0 : x;
  y = y < 0 ? 0 : y;
  const int button = code & 3;
  const uint8_t bit = button == 0 ? kButtonLeft : button == 2 ? kButtonRight : 0;
  InputEvent event;
  event.x = x;
  event.y = y;
  // Motion is tested before the release flag, because X10 motion without a button (32 + 3) arrives
  // with released set.
  if (code & 32) {
    // If the press was not seen, the button named in the report itself is used, without being
    // recorded as held.
    const uint8_t held = buttons_held_ != 0 ? buttons_held_ : bit;
    if (held == 0) return;  // motion without a button
    event.kind = InputKind::kMouseMove;
    event.buttons = held;
  } else if (released) {
    // As an X10 release names no button, it lets go of all that are held.
    const uint8_t gone = button == 3 ? buttons_held_ : bit;
    if ((buttons_held_ & gone) == 0) return;  // never seen going down
    buttons_held_ = static_cast<uint8_t>(buttons_held_ & ~gone);
    event.kind = InputKind::kMouseUp;
    // Up and down events both carry the buttons held after the change, so releasing the only one
    // gives 0.
    event.buttons = buttons_held_;
  } else {
    if (bit == 0) return;  // the middle button has no use
    buttons_held_ |= bit;
    event.kind = InputKind::kMouseDown;
    event.buttons = buttons_held_;
  }
  events_.push_back(event);
}

void KeyDecoder::EmitKey(uint16_t key_code) {
  // The one place where "no such key" ends: the lookups above can return 0 and their callers need
  // no check of their own.
  if (key_code == 0) return;
  InputEvent event;
  event.kind = InputKind::kKey;
  event.key_code = key_code;
  events_.push_back(event);
}

}  // namespace platform
