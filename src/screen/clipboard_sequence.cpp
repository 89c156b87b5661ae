/*
 * Wraps text in a terminal escape sequence, with base64 between a fixed start and end. The total
 * length is computed first, so an oversized text is refused before any encoding.
 */
#include "screen/clipboard_sequence.h"

namespace platform {

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Without the uint8_t casts, a byte above 127 would sign-extend over its neighbours where char
    // is signed.
    const uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kDigits[(group >> shift) & 63];
  }
  const size_t left = bytes.size() - i;
  // One byte left over gives two digits and "==", two give three and "=": "A" becomes "QQ==".
  if (left > 0) {
    uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
    if (left == 2) group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += left == 2 ? kDigits[(group >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> ClipboardSequence(std::string_view text) {
  static constexpr std::string_view kStart = "\x1b]52;c;";
  static constexpr std::string_view kEnd = "\a";
  // Must match what Base64 produces. With 8 bytes of framing, 74994 bytes of text make exactly
  // 100000 and still pass.
  const size_t size = kStart.size() + (text.size() + 2) / 3 * 4 + kEnd.size();
  if (size > kClipboardSequenceLimit) return std::nullopt;
  std::string sequence(kStart);
  sequence += Base64(text);
  sequence += kEnd;
  return sequence;
}

}  // namespace platform
