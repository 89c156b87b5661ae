// Reading UTF-8 one sequence at a time, for the places that take text from
// outside (tabs, song texts written out as XML, text shown or exported).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// A sequence of a lead byte (C2..F4) and its continuation bytes, and the code
// point it spells; length 0 where text[at] starts none (an ASCII byte, a
// stray continuation byte, an invalid lead byte, or a sequence cut short).
// Overlong three- and four-byte forms and surrogates are the caller's to judge.
struct Utf8Sequence {
  size_t length = 0;
  char32_t code = 0;
};

inline Utf8Sequence Utf8SequenceAt(std::string_view text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  Utf8Sequence sequence;
  if (lead >= 0xC2 && lead <= 0xDF) {
    sequence = {2, static_cast<char32_t>(lead & 0x1F)};
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    sequence = {3, static_cast<char32_t>(lead & 0x0F)};
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    sequence = {4, static_cast<char32_t>(lead & 0x07)};
  } else {
    return {};
  }
  if (at + sequence.length > text.size()) return {};
  for (size_t i = 1; i < sequence.length; ++i) {
    const auto next = static_cast<uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {};
    sequence.code = (sequence.code << 6) | (next & 0x3F);
  }
  return sequence;
}

}  // namespace platform
