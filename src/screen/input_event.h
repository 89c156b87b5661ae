// What a screen back end reports: a key, a mouse change, a pasted text, or a
// notice from the system (terminal resized, a request to end the program).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

enum class InputKind : uint8_t {
  kKey,        // key_code holds the 16-bit key code
  kMouseDown,  // a button went down at (x, y); buttons = the buttons now held
  kMouseUp,    // a button went up at (x, y); buttons = the buttons still held
  kMouseMove,  // the mouse moved to (x, y) with buttons held (a drag)
  kResize,     // the terminal changed size; the back end redraws at the next Present
  kTerminate,  // SIGTERM or SIGHUP arrived: the program should save and end
  kPaste,      // the user pasted text: text holds it as the terminal sent it (UTF-8)
};

// Mouse button bits.
constexpr uint8_t kButtonLeft = 0x01;
constexpr uint8_t kButtonRight = 0x02;

struct InputEvent {
  InputKind kind = InputKind::kKey;
  uint16_t key_code = 0;
  int x = 0;  // screen column 0..79
  int y = 0;  // screen row 0..24
  uint8_t buttons = 0;
  std::string text{};  // the pasted text of a kPaste
  // When the event arrived, on the back end's clock (Backend::Time); the
  // default (the clock's epoch) means "not stamped".
  std::chrono::steady_clock::time_point time{};
  bool operator==(const InputEvent&) const = default;
};

}  // namespace platform
