// The decoder's bracketed pastes: the text between the start marker (read
// with the other CSI sequences) and the end marker is kept as it came, up to
// kMaxPasteBytes, and handed on as one event. Also the characters a text
// would type, for a paste into a one-line field.
#include <algorithm>
#include <limits>
#include <utility>

#include "screen/key_codes.h"
#include "screen/key_decoder.h"

namespace platform {
namespace {

constexpr std::string_view kPasteEnd = "\x1b[201~";

// How many bytes at the end of bytes could be the start of the paste's end
// marker, which then has to wait for the next bytes.
size_t PartialPasteEndLength(std::string_view bytes) {
  for (size_t length = std::min(bytes.size(), kPasteEnd.size() - 1); length > 0; --length) {
    if (bytes.substr(bytes.size() - length) == kPasteEnd.substr(0, length)) return length;
  }
  return 0;
}

}  // namespace

size_t KeyDecoder::TakePasteBytes(std::string_view bytes) {
  const size_t end = bytes.find(kPasteEnd);
  if (end != std::string_view::npos) {
    AppendPasteText(bytes.substr(0, end));
    EndPaste();
    return end + kPasteEnd.size();
  }
  const size_t taken = bytes.size() - PartialPasteEndLength(bytes);
  AppendPasteText(bytes.substr(0, taken));
  return taken;
}

void KeyDecoder::AppendPasteText(std::string_view bytes) {
  const size_t room = kMaxPasteBytes - paste_text_.size();
  paste_text_.append(bytes.substr(0, std::min(room, bytes.size())));
}

void KeyDecoder::EndPaste() {
  in_paste_ = false;
  if (paste_text_.empty()) return;
  InputEvent event;
  event.kind = InputKind::kPaste;
  event.text = std::move(paste_text_);
  paste_text_.clear();
  events_.push_back(std::move(event));
}

std::string TypedCharacters(std::string_view text) {
  KeyDecoder decoder;
  decoder.Feed(text, 0);
  decoder.Flush(std::numeric_limits<int64_t>::max());
  std::string typed;
  while (std::optional<InputEvent> event = decoder.Pop()) {
    if (event->kind != InputKind::kKey) continue;
    const uint8_t ch = kb::CharOf(event->key_code);
    if (ch >= 0x20 && ch != 0x7F) typed.push_back(static_cast<char>(ch));
  }
  return typed;
}

}  // namespace platform
