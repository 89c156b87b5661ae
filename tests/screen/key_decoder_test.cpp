// The key decoder from tables of byte strings: every case is decoded once in
// one piece and once a byte at a time, which must give the same events.
#include "screen/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/key_codes.h"

namespace kordex_test {
using namespace platform;
namespace {

InputEvent Key(uint16_t code) {
  return InputEvent{InputKind::kKey, code, 0, 0, 0};
}
// Positions count from 0, and buttons is the set held once the event has happened, so a release of
// the last button carries 0.
InputEvent Down(int x, int y, uint8_t buttons) {
  return InputEvent{InputKind::kMouseDown, 0, x, y, buttons};
}
InputEvent Up(int x, int y, uint8_t buttons) {
  return InputEvent{InputKind::kMouseUp, 0, x, y, buttons};
}
InputEvent Move(int x, int y, uint8_t buttons) {
  return InputEvent{InputKind::kMouseMove, 0, x, y, buttons};
}
InputEvent Paste(std::string text) {
  InputEvent event;
  event.kind = InputKind::kPaste;
  event.text = std::move(text);
  return event;
}

std::vector<InputEvent> DrainAll(KeyDecoder& decoder) {
  std::vector<InputEvent> events;
  while (std::optional<InputEvent> event = decoder.Pop()) events.push_back(*event);
  return events;
}

// Whole input at time 0, then long enough for any pending Esc to settle.
std::vector<InputEvent> DecodeWhole(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes, 0);
  // 1000 ms must lie past the deadlines of a lone Esc, an unfinished prefix and a paste without an
  // end marker, since the tables hold such cases.
  decoder.Flush(1000);
  return DrainAll(decoder);
}

// One byte per millisecond, as a slow link would deliver it.
std::vector<InputEvent> DecodeBytewise(const std::string& bytes) {
  KeyDecoder decoder;
  int64_t now_ms = 0;
  // Each call carries its own time. One millisecond keeps the bytes of a sequence inside the
  // escape delay, or Alt+X would split into Esc and x.
  for (char byte : bytes) decoder.Feed(std::string(1, byte), now_ms++);
  decoder.Flush(now_ms + 1000);
  return DrainAll(decoder);
}

// Turns events into text so that a mismatch prints readably; an Esc shows as key 011B at 0,0.
// CheckCases compares these texts, so a field left out here would go untested there.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string text;
  char buffer[64];
  for (const InputEvent& event : events) {
    snprintf(buffer, sizeof buffer, "[kind %d key %04X at %d,%d buttons %d] ",
             static_cast<int>(event.kind), event.key_code, event.x, event.y, event.buttons);
    text += buffer;
    if (event.kind == InputKind::kPaste) text += "text \"" + event.text + "\" ";
  }
  return text.empty() ? "(nothing)" : text;
}

// An empty expected list means the bytes must be swallowed without an event.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<InputEvent> expected;
};

void CheckCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(DecodeWhole(c.bytes)), Describe(c.expected)) << c.name << " (whole)";
    EXPECT_EQ(Describe(DecodeBytewise(c.bytes)), Describe(c.expected)) << c.name << " (bytewise)";
  }
}

TEST(KeyDecoderTest, PlainAndControlBytes) {
  // The decoder must not hand 7F and 08 straight to kb::ForChar, which maps them the other way
  // round: there 08 is Back and 7F is CtrlBack. Carriage return is Enter, while line feed stays
  // apart as Ctrl+J.
  CheckCases({
      {"letter", "a", {Key(kb::ForChar('a'))}},
      {"capital", "A", {Key(kb::ForChar('A'))}},
      {"digit", "5", {Key(kb::ForChar('5'))}},
      {"space", " ", {Key(kb::ForChar(' '))}},
      {"text", "ab", {Key(kb::ForChar('a')), Key(kb::ForChar('b'))}},
      {"enter", "\r", {Key(kb::Enter)}},
      {"tab", "\t", {Key(kb::Tab)}},
      {"backspace is 7F", "\x7f", {Key(kb::Back)}},
      {"ctrl+backspace is 08", "\x08", {Key(kb::CtrlBack)}},
      {"ctrl+c", "\x03", {Key(kb::CtrlC)}},
      {"ctrl+v", "\x16", {Key(kb::CtrlV)}},
      {"ctrl+r", "\x12", {Key(kb::CtrlR)}},
      {"ctrl+s", "\x13", {Key(kb::CtrlS)}},
      {"ctrl+o", "\x0f", {Key(kb::CtrlO)}},
      {"ctrl+z", "\x1a", {Key(kb::CtrlZ)}},
      {"ctrl+j", "\n", {Key(kb::CtrlJ)}},
  });
}

TEST(KeyDecoderTest, CursorAndEditingKeys) {
  // The number after the semicolon is 1 plus the modifier bits, Shift 1, Alt 2 and Ctrl 4: 5 is
  // Ctrl, 6 is Ctrl with Shift. Shift counts for Ins, Del and Tab but is ignored on Left. The CSI
  // and SS3 spellings of a key must agree, and rxvt marks Ctrl by the final byte, d or ^.
  CheckCases({
      {"up csi", "\x1b[A", {Key(kb::Up)}},
      {"up ss3", "\x1bOA", {Key(kb::Up)}},
      {"down", "\x1b[B", {Key(kb::Down)}},
      {"right", "\x1b[C", {Key(kb::Right)}},
      {"left", "\x1bOD", {Key(kb::Left)}},
      {"home csi", "\x1b[H", {Key(kb::Home)}},
      {"end ss3", "\x1bOF", {Key(kb::End)}},
      {"home tilde", "\x1b[1~", {Key(kb::Home)}},
      {"end tilde", "\x1b[4~", {Key(kb::End)}},
      {"home rxvt", "\x1b[7~", {Key(kb::Home)}},
      {"ins", "\x1b[2~", {Key(kb::Ins)}},
      {"del", "\x1b[3~", {Key(kb::Del)}},
      {"pgup", "\x1b[5~", {Key(kb::PgUp)}},
      {"pgdn", "\x1b[6~", {Key(kb::PgDn)}},
      {"ctrl+left", "\x1b[1;5D", {Key(kb::CtrlLeft)}},
      {"ctrl+right", "\x1b[1;5C", {Key(kb::CtrlRight)}},
      {"ctrl+up", "\x1b[1;5A", {Key(kb::CtrlUp)}},
      {"ctrl+home", "\x1b[1;5H", {Key(kb::CtrlHome)}},
      {"ctrl+end", "\x1b[1;5F", {Key(kb::CtrlEnd)}},
      {"ctrl+pgup", "\x1b[5;5~", {Key(kb::CtrlPgUp)}},
      {"ctrl+pgdn", "\x1b[6;5~", {Key(kb::CtrlPgDn)}},
      {"ctrl+ins", "\x1b[2;5~", {Key(kb::CtrlIns)}},
      {"ctrl+del", "\x1b[3;5~", {Key(kb::CtrlDel)}},
      {"shift+ins", "\x1b[2;2~", {Key(kb::ShiftIns)}},
      {"shift+del", "\x1b[3;2~", {Key(kb::ShiftDel)}},
      {"shift+left is left", "\x1b[1;2D", {Key(kb::Left)}},
      {"ctrl+shift+left is ctrl+left", "\x1b[1;6D", {Key(kb::CtrlLeft)}},
      {"alt+left", "\x1b[1;3D", {Key(kb::AltLeft)}},
      {"ctrl+left ss3 form", "\x1bO5D", {Key(kb::CtrlLeft)}},
      {"ctrl+left rxvt", "\x1bOd", {Key(kb::CtrlLeft)}},
      {"ctrl+ins rxvt", "\x1b[2^", {Key(kb::CtrlIns)}},
      {"shift+tab", "\x1b[Z", {Key(kb::ShiftTab)}},
      {"keypad enter", "\x1bOM", {Key(kb::Enter)}},
      {"keypad digit", "\x1bOr", {Key(kb::ForChar('2'))}},
  });
}

// With modifyOtherKeys (xterm, tmux) or the kitty protocol's disambiguation
// the keys that plain bytes fold together arrive apart.
TEST(KeyDecoderTest, KeysTheTerminalReportsUnambiguously) {
  // modifyOtherKeys puts the modifier before the code, kitty after it. Code 104 is h and modifier
  // 5 is Ctrl, which gives 0x2308, scan code 23 with character 08, and so stays apart from
  // CtrlBack. Modifier 69 is 1 + 4 + 64, Ctrl with Caps Lock, and the lock bit must be ignored.
  CheckCases({
      {"ctrl+backspace modifyOtherKeys", "\x1b[27;5;127~", {Key(kb::CtrlBack)}},
      {"ctrl+backspace modifyOtherKeys ^H form", "\x1b[27;5;8~", {Key(kb::CtrlBack)}},
      {"ctrl+h modifyOtherKeys", "\x1b[27;5;104~", {Key(0x2308)}},
      {"ctrl+i modifyOtherKeys", "\x1b[27;5;105~", {Key(0x1709)}},
      {"shift+a modifyOtherKeys", "\x1b[27;2;65~", {Key(0x1E41)}},
      {"alt+x modifyOtherKeys", "\x1b[27;3;120~", {Key(kb::AltX)}},
      {"ctrl+space modifyOtherKeys", "\x1b[27;5;32~", {Key(0x0300)}},
      {"ctrl+backspace kitty", "\x1b[127;5u", {Key(kb::CtrlBack)}},
      {"ctrl+h kitty", "\x1b[104;5u", {Key(0x2308)}},
      {"ctrl+i kitty", "\x1b[105;5u", {Key(0x1709)}},
      {"ctrl+z kitty", "\x1b[122;5u", {Key(0x2C1A)}},
      {"ctrl+c with caps lock kitty", "\x1b[99;69u", {Key(0x2E03)}},
      {"esc kitty", "\x1b[27u", {Key(kb::Esc)}},
      {"enter kitty", "\x1b[13u", {Key(kb::Enter)}},
      {"shift+tab kitty", "\x1b[9;2u", {Key(kb::ShiftTab)}},
      {"alt+1 kitty", "\x1b[49;3u", {Key(0x7800)}},
      {"backspace stays 7F", "\x7f", {Key(kb::Back)}},
      {"unknown kitty key is dropped", "\x1b[57399u", {}},
      {"alternate keys are not asked for", "\x1b[97:65;2u", {}},
  });
}

TEST(KeyDecoderTest, FunctionKeys) {
  // The tilde numbers have a gap: 15 is F5 but 17 is F6, up to 21 for F10. F1 to F4 also come as
  // the final letters P to S, and the Linux console sends a second bracket before its letter. The
  // old xterm form puts the modifier right after the O.
  CheckCases({
      {"f1 ss3", "\x1bOP", {Key(kb::F1)}},
      {"f2 ss3", "\x1bOQ", {Key(kb::F2)}},
      {"f3 ss3", "\x1bOR", {Key(kb::F3)}},
      {"f4 ss3", "\x1bOS", {Key(kb::F4)}},
      {"f1 vt220", "\x1b[11~", {Key(kb::F1)}},
      {"f2 vt220", "\x1b[12~", {Key(kb::F2)}},
      {"f3 vt220", "\x1b[13~", {Key(kb::F3)}},
      {"f4 vt220", "\x1b[14~", {Key(kb::F4)}},
      {"f5", "\x1b[15~", {Key(kb::F5)}},
      {"f6", "\x1b[17~", {Key(kb::F6)}},
      {"f7", "\x1b[18~", {Key(kb::F7)}},
      {"f8", "\x1b[19~", {Key(kb::F8)}},
      {"f9", "\x1b[20~", {Key(kb::F9)}},
      {"f10", "\x1b[21~", {Key(kb::F10)}},
      {"f1 linux console", "\x1b[[A", {Key(kb::F1)}},
      {"f5 linux console", "\x1b[[E", {Key(kb::F5)}},
      {"f1 csi letter", "\x1b[P", {Key(kb::F1)}},
      {"shift+f1", "\x1b[1;2P", {Key(kb::ShiftF1)}},
      {"alt+f2", "\x1b[1;3Q", {Key(kb::AltFn(2))}},
      {"ctrl+f10", "\x1b[21;5~", {Key(kb::CtrlFn(10))}},
      {"shift+f1 old xterm", "\x1bO2P", {Key(kb::ShiftF1)}},
  });
}

TEST(KeyDecoderTest, AltAndEsc) {
  // Esc before a letter or digit is Alt, but before a full stop it is a key of its own. Esc with O
  // could begin an SS3 sequence, so it becomes Alt+O only when the time runs out. The literals are
  // split before f, 1 and 0 because a hex escape takes in the hex digits that follow.
  CheckCases({
      {"alt+x lower", "\x1bx", {Key(kb::AltX)}},
      {"alt+x upper", "\x1bX", {Key(kb::AltX)}},
      {"alt+f",
       "\x1b"
       "f",
       {Key(kb::AltF)}},
      {"alt+1",
       "\x1b"
       "1",
       {Key(kb::Alt1)}},
      {"alt+0",
       "\x1b"
       "0",
       {Key(kb::Alt0)}},
      {"alt+shift+o settles after the delay", "\x1bO", {Key(kb::AltO)}},
      {"lone esc", "\x1b", {Key(kb::Esc)}},
      {"two escs", "\x1b\x1b", {Key(kb::Esc), Key(kb::Esc)}},
      {"esc before a sequence", "\x1b\x1b[A", {Key(kb::Esc), Key(kb::Up)}},
      {"esc then punctuation", "\x1b.", {Key(kb::Esc), Key(kb::ForChar('.'))}},
  });
}

TEST(KeyDecoderTest, Utf8BecomesCodePage437) {
  // Characters are looked up in code page 437, so U+00E9 gives byte 0x82 with scan code 0. The
  // arrow U+2192 is drawn for byte 0x1A, which as a key would be Ctrl+Z, so it gives nothing. E0
  // 80 AF is an overlong spelling of the slash and must not produce one.
  CheckCases({
      {"e acute", "\xc3\xa9", {Key(kb::Character(0x82))}},
      {"c cedilla", "\xc3\x87", {Key(kb::Character(0x80))}},
      {"light shade", "\xe2\x96\x91", {Key(kb::Character(0xB0))}},
      {"euro has no byte", "\xe2\x82\xac", {}},
      {"arrow symbol is no control key", "\xe2\x86\x92", {}},
      {"emoji", "\xf0\x9f\x8e\xb8", {}},
      {"stray continuation bytes", "\x80\xbf", {}},
      {"invalid lead bytes", "\xc0\xaf\xff", {}},
      {"broken character keeps the next byte",
       "\xc3"
       "a",
       {Key(kb::ForChar('a'))}},
      {"overlong encoding", "\xe0\x80\xaf", {}},
  });
}

TEST(KeyDecoderTest, Mouse) {
  // Reports count from 1, events from 0: 10;5 becomes 9,4. In the first number 0 is left, 1 middle
  // and 2 right; 16 is a modifier, 32 motion and 64 the wheel, so 35 is motion with no button. The
  // decoder remembers which buttons are down: with both held, releasing left leaves right. The X10
  // form adds 32 to each value: # is 3, a release that names no button, and * and % are 10 and 5.
  CheckCases({
      {"left press", "\x1b[<0;10;5M", {Down(9, 4, kButtonLeft)}},
      {"click", "\x1b[<0;10;5M\x1b[<0;10;5m", {Down(9, 4, kButtonLeft), Up(9, 4, 0)}},
      {"drag",
       "\x1b[<0;1;1M\x1b[<32;3;2M\x1b[<32;4;2M\x1b[<0;4;2m",
       {Down(0, 0, kButtonLeft), Move(2, 1, kButtonLeft), Move(3, 1, kButtonLeft), Up(3, 1, 0)}},
      {"right press", "\x1b[<2;80;25M", {Down(79, 24, kButtonRight)}},
      {"both buttons",
       "\x1b[<0;5;5M\x1b[<2;5;5M\x1b[<0;5;5m",
       {Down(4, 4, kButtonLeft), Down(4, 4, kButtonLeft | kButtonRight), Up(4, 4, kButtonRight)}},
      {"modifier bits kept apart", "\x1b[<16;2;2M", {Down(1, 1, kButtonLeft)}},
      {"wheel ignored", "\x1b[<64;5;5M\x1b[<65;5;5M", {}},
      {"middle button ignored", "\x1b[<1;5;5M\x1b[<1;5;5m", {}},
      {"motion without buttons ignored", "\x1b[<35;5;5M", {}},
      {"release never pressed ignored", "\x1b[<0;5;5m", {}},
      {"x10 press and release", "\x1b[M !!\x1b[M#*%", {Down(0, 0, kButtonLeft), Up(9, 4, 0)}},
      {"sgr with two numbers", "\x1b[<0;5M", {}},
  });
}

TEST(KeyDecoderTest, GarbageIsSwallowedWhole) {
  // An unknown sequence is dropped up to and including its final byte, so its digits do not appear
  // as typed keys. After 200 digits the A still ends the sequence and b is the next key. A control
  // byte or a new Esc abandons the sequence and is then decoded itself.
  CheckCases({
      {"unknown final",
       "\x1b[99;99;99X"
       "a",
       {Key(kb::ForChar('a'))}},
      {"device attributes",
       "\x1b[?1;2c"
       "a",
       {Key(kb::ForChar('a'))}},
      {"secondary attributes", "\x1b[>0;276;0c", {}},
      {"unknown tilde number", "\x1b[99~", {}},
      {"intermediate byte", "\x1b[1 q", {}},
      {"sub-parameters", "\x1b[1:5A", {}},
      {"unknown ss3", "\x1bOz", {}},
      {"overlong sequence", "\x1b[" + std::string(200, '1') + "Ab", {Key(kb::ForChar('b'))}},
      {"control byte breaks a sequence", "\x1b[1;5\x03", {Key(kb::CtrlC)}},
      {"esc breaks a sequence", "\x1b[1;\x1b[B", {Key(kb::Down)}},
      {"cursor report without asking is ctrl+f3", "\x1b[1;5R", {Key(kb::CtrlFn(3))}},
  });
}

TEST(KeyDecoderTest, BracketedPasteIsOneEventWithItsText) {
  const std::string tab = "e|-0-2-|\r\nB|-1---|\r\n";
  // Between the markers bytes are kept as they came, without key decoding. A partial end marker
  // must go back into the text: Esc [201x matches five of the six bytes and then fails, and Esc
  // [20 is cut off by the Esc that starts the real marker.
  CheckCases({
      {"a tab", "\x1b[200~" + tab + "\x1b[201~", {Paste(tab)}},
      {"keys around it",
       "a\x1b[200~x\x1b[201~b",
       {Key(kb::ForChar('a')), Paste("x"), Key(kb::ForChar('b'))}},
      {"escape sequences inside are text",
       "\x1b[200~\x1b[A\x1bx\x03\x1b[201~",
       {Paste("\x1b[A\x1bx\x03")}},
      {"utf-8 stays utf-8", "\x1b[200~\xe2\x94\x80|\x1b[201~", {Paste("\xe2\x94\x80|")}},
      {"a near end marker is text",
       "\x1b[200~\x1b[201x\x1b[20\x1b[201~",
       {Paste("\x1b[201x\x1b[20")}},
      {"an empty paste is nothing", "\x1b[200~\x1b[201~a", {Key(kb::ForChar('a'))}},
      {"an end marker alone is nothing", "\x1b[201~a", {Key(kb::ForChar('a'))}},
      {"two pastes", "\x1b[200~1\x1b[201~\x1b[200~2\x1b[201~", {Paste("1"), Paste("2")}},
      {"a paste that never ends comes at its deadline",
       "\x1b[200~abc\x1b[20",
       {Paste("abc\x1b[20")}},
  });
}

TEST(KeyDecoderTest, ALongPasteKeepsItsFirstMegabyte) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[200~", 0);
  const std::string chunk(4096, '-');
  // Rounding down and adding 3 overshoots the limit by more than two chunks, whatever the limit
  // is.
  const size_t chunks = KeyDecoder::kMaxPasteBytes / chunk.size() + 3;
  for (size_t i = 0; i < chunks; ++i) decoder.Feed(chunk, 0);
  EXPECT_FALSE(decoder.HasEvent());
  // The end marker must be recognised even after the text is full, or z would be lost in the
  // paste.
  decoder.Feed("\x1b[201~z", 0);
  const std::vector<InputEvent> events = DrainAll(decoder);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputKind::kPaste);
  EXPECT_EQ(events[0].text, std::string(KeyDecoder::kMaxPasteBytes, '-'));
  EXPECT_EQ(events[1], Key(kb::ForChar('z')));
}

TEST(KeyDecoderTest, LoneEscWaitsForTheDelay) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.PendingDeadlineMs());
  decoder.Feed("\x1b", 1000);
  EXPECT_FALSE(decoder.HasEvent());
  ASSERT_TRUE(decoder.PendingDeadlineMs());
  EXPECT_EQ(*decoder.PendingDeadlineMs(), 1000 + KeyDecoder::kEscDelayMs);
  // The deadline is inclusive: one millisecond earlier nothing comes, and at the exact time Esc
  // does.
  decoder.Flush(1000 + KeyDecoder::kEscDelayMs - 1);
  EXPECT_FALSE(decoder.HasEvent());
  decoder.Flush(1000 + KeyDecoder::kEscDelayMs);
  EXPECT_EQ(decoder.Pop(), Key(kb::Esc));
  EXPECT_FALSE(decoder.PendingDeadlineMs());
}

TEST(KeyDecoderTest, LetterSoonAfterEscIsAlt) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  decoder.Feed("x", KeyDecoder::kEscDelayMs - 1);
  EXPECT_EQ(DrainAll(decoder), std::vector<InputEvent>{Key(kb::AltX)});
}

TEST(KeyDecoderTest, LetterLateAfterEscIsEscThenLetter) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  // No Flush comes between, so Feed itself must compare its time with the deadline and settle the
  // old Esc before reading x.
  decoder.Feed("x", KeyDecoder::kEscDelayMs + 5);
  EXPECT_EQ(DrainAll(decoder), (std::vector<InputEvent>{Key(kb::Esc), Key(kb::ForChar('x'))}));
}

TEST(KeyDecoderTest, SplitSequenceWaitsLongerThanEsc) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;5", 0);
  // The bytes after Esc show that a sequence is under way, so the sequence timeout applies, here
  // from time 0.
  EXPECT_EQ(*decoder.PendingDeadlineMs(), KeyDecoder::kSequenceTimeoutMs);
  decoder.Feed("D", 50);
  EXPECT_EQ(DrainAll(decoder), std::vector<InputEvent>{Key(kb::CtrlLeft)});
}

TEST(KeyDecoderTest, UnfinishedSequenceIsDroppedAtItsDeadline) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;", 0);
  // Unlike a lone Esc, a half sequence leaves no event behind, and the next byte starts afresh.
  decoder.Flush(KeyDecoder::kSequenceTimeoutMs);
  EXPECT_FALSE(decoder.HasEvent());
  EXPECT_FALSE(decoder.PendingDeadlineMs());
  decoder.Feed("a", KeyDecoder::kSequenceTimeoutMs + 1);
  EXPECT_EQ(DrainAll(decoder), std::vector<InputEvent>{Key(kb::ForChar('a'))});
}

TEST(KeyDecoderTest, PositionReportWhenAskedFor) {
  KeyDecoder decoder;
  decoder.ExpectPositionReport();
  // Esc [1;5R can mean Ctrl+F3 or a cursor report for row 1, column 5. The request makes the
  // decoder read it as a report, which is fetched apart from the event queue.
  decoder.Feed("a\x1b[1;5Rb", 0);
  EXPECT_EQ(decoder.TakePositionReport(), (PositionReport{1, 5}));
  EXPECT_FALSE(decoder.TakePositionReport());
  EXPECT_EQ(DrainAll(decoder),
            (std::vector<InputEvent>{Key(kb::ForChar('a')), Key(kb::ForChar('b'))}));
  decoder.Feed("\x1b[1;5R", 1);  // asked once, so the next one is a key again
  EXPECT_EQ(DrainAll(decoder), std::vector<InputEvent>{Key(kb::CtrlFn(3))});
}

TEST(KeyDecoderTest, RandomBytesNeverLeakOddEvents) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    // A linear congruential generator with a fixed seed, so a failure repeats. The low bits of
    // such a generator have short periods, hence the shift by 16.
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  KeyDecoder decoder;
  int64_t now_ms = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string piece;
    const int length = next() % 12;
    for (int i = 0; i < length; ++i) {
      const uint8_t pick = next();
      // Lean on the bytes sequences are made of, so the parser gets deep.
      static constexpr std::string_view kAlphabet = "\x1b[O<;0123456789~ABCDHFMmPQRSZ\x80\xc3\xe2";
      // 160 of 256 values, 62.5 percent, pick from the alphabet, and the rest add an arbitrary
      // byte.
      piece.push_back(pick < 160 ? kAlphabet[pick % kAlphabet.size()] : static_cast<char>(next()));
    }
    now_ms += next() % 40;
    decoder.Feed(piece, now_ms);
    while (std::optional<InputEvent> event = decoder.Pop()) {
      if (event->kind == InputKind::kKey) {
        // 0 is what the letter lookups return for no key, so it must not reach the queue.
        EXPECT_NE(event->key_code, 0);
      } else {
        // A reported position of 0 would become -1 if it were simply shifted to count from 0.
        EXPECT_GE(event->x, 0);
        EXPECT_GE(event->y, 0);
        EXPECT_NE(event->kind, InputKind::kResize);
        EXPECT_NE(event->kind, InputKind::kTerminate);
      }
    }
  }
  decoder.Flush(now_ms + 1000);
  EXPECT_FALSE(decoder.PendingDeadlineMs());
}

}  // namespace
}  // namespace kordex_test
