// Numbers and escaped song texts for the MusicXML writer.
#include "files/musicxml_text.h"

#include <charconv>

#include "os/utf8.h"

namespace files {
namespace {

// The length of the UTF-8 sequence at text[at], 0 when none starts there.
size_t Utf8SequenceAt(std::string_view text, size_t at) {
  const platform::Utf8Sequence sequence = platform::Utf8SequenceAt(text, at);
  const size_t length = sequence.length;
  const char32_t code = sequence.code;
  if (length == 0) return 0;
  // A code stored in more bytes than it needs is refused: E0 80 AF would be 0x2F, "/", in three
  // bytes.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool not_character = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
  // U+0080..U+009F are refused even when well formed, so C2 85 makes the whole text count as not
  // UTF-8 and comes out as "Â?".
  const bool c1_control = code >= 0x80 && code <= 0x9F;
  return overlong || surrogate || not_character || c1_control ? 0 : length;
}

// One bad sequence anywhere fails the whole text, because SongTextAsXml picks a single reading for
// all of it. An empty text passes.
bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (static_cast<uint8_t>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const size_t length = Utf8SequenceAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

void AppendAscii(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    case '"':
      out += "&quot;";
      return;
    case '\'':
      out += "&apos;";
      return;
    case '\t':
    case '\n':
      out += c;
      return;
    default:
      // A CR without a LF after it also ends up here and becomes "?".
      out += static_cast<uint8_t>(c) < 0x20 || c == 0x7F ? '?' : c;
  }
}

}  // namespace

XmlText& XmlText::operator<<(int number) {
  // The longest int, "-2147483648", takes 11 characters, so to_chars cannot run out of room and
  // its error code needs no check.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  text_.append(digits, end);
  return *this;
}

void XmlText::Hundredths(int hundredths) {
  *this << hundredths / 100;
  const int rest = hundredths % 100;
  if (rest == 0) return;
  text_ += '.';
  // The tenths digit is written even when it is 0: 7505 gives "75.05", while 7550 stops at "75.5".
  text_ += static_cast<char>('0' + rest / 10);
  if (rest % 10 != 0) text_ += static_cast<char>('0' + rest % 10);
}

void XmlText::SongText(std::string_view bytes) {
  text_ += SongTextAsXml(bytes);
}

std::string SongTextAsXml(std::string_view bytes) {
  const bool utf8 = IsUtf8(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  for (size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    const auto byte = static_cast<uint8_t>(c);
    if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') continue;
    if (byte < 0x80) {
      AppendAscii(out, c);
    } else if (utf8) {
      // IsUtf8 has walked these same sequences, so length is at least 1 here and length - 1 cannot
      // wrap.
      const size_t length = Utf8SequenceAt(bytes, at);
      out.append(bytes.substr(at, length));
      at += length - 1;
    } else if (byte < 0xA0) {
      out += '?';
    } else {
      // Latin-1 bytes equal their code points, so two UTF-8 bytes suffice: 0xE9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

}  // namespace files
