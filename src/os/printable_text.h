// Text from a song or a file name on its way out of Kordex (the text export,
// the clipboard, the window title, the file dialogs): every control
// character becomes '?', so that a song holding ESC or BEL cannot drive the
// terminal or the shell its text is pasted into. The song keeps its bytes;
// only what is shown or written is cleaned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// kSingleByte: one byte a character (the text export, the screen's code
// page), where bytes 128..255 are letters and signs and stay.
// kUtf8: text read as UTF-8 (a desktop window's title), where the C1
// controls U+0080..U+009F, and bytes 0x80..0x9F standing outside any
// UTF-8 sequence, are control characters as well.
enum class TextEncoding : uint8_t { kSingleByte, kUtf8 };

inline constexpr char kControlReplacement = '?';

// The byte itself, or '?' for a control character (below 32, and 127).
constexpr uint8_t PrintableByte(uint8_t byte) {
  return byte < 0x20 || byte == 0x7F ? static_cast<uint8_t>(kControlReplacement) : byte;
}

// text with every control character replaced by one '?'.
std::string PrintableText(std::string_view text, TextEncoding encoding = TextEncoding::kSingleByte);

}  // namespace platform
