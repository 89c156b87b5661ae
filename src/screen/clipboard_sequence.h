// The terminal's way onto the system clipboard: the OSC 52 sequence
// (ESC ] 52 ; c ; base64 text BEL), which kitty, foot, WezTerm, Alacritty
// and tmux (with set-clipboard on) honour, and xterm and iTerm2 once the user
// allows it. Kordex only ever sets the clipboard; it never asks for it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The largest sequence sent; a longer text is not sent at all (a terminal
// would cut it or drop it, and a part of a tab is worse than none).
constexpr size_t kClipboardSequenceLimit = 100000;

// Standard base64 (RFC 4648, with '=' padding).
std::string Base64(std::string_view bytes);

// The OSC 52 sequence that puts text on the clipboard, or nothing when it
// would pass kClipboardSequenceLimit bytes.
std::optional<std::string> ClipboardSequence(std::string_view text);

}  // namespace platform
