#include "os/printable_text.h"

#include "os/utf8.h"

namespace platform {
namespace {

// The length of the well-formed UTF-8 sequence starting at text[i] (lead
// byte 0xC2..0xF4), or 0 when none starts there.
size_t SequenceLength(std::string_view text, size_t i) {
  return Utf8SequenceAt(text, i).length;
}

// C1 controls, U+0080..U+009F, are C2 80 .. C2 9F in UTF-8.
bool IsC1Sequence(std::string_view text, size_t i, size_t length) {
  return length == 2 && static_cast<uint8_t>(text[i]) == 0xC2 &&
         static_cast<uint8_t>(text[i + 1]) <= 0x9F;
}

std::string PrintableUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte < 0x80) {
      out += static_cast<char>(PrintableByte(byte));
      ++i;
      continue;
    }
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
      // A byte outside any sequence: a raw C1 control, or kept as it came.
      out += byte <= 0x9F ? kControlReplacement : static_cast<char>(byte);
      ++i;
    } else if (IsC1Sequence(text, i, length)) {
      out += kControlReplacement;
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace

std::string PrintableText(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) return PrintableUtf8(text);
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(PrintableByte(static_cast<uint8_t>(ch)));
  return out;
}

}  // namespace platform
