// SDL keyboard events to the program's 16-bit PC key codes, the same codes
// the terminal's key decoder yields. Printable characters come from SDL's
// text input, so any keyboard layout types what its keys show; named keys,
// Alt+letter and Ctrl+letter come from the key events. Pure: fed events,
// never asks SDL anything.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

namespace platform::window {

class SdlKeyMapper {
 public:
  // The key codes one event stands for: none (a key whose character follows
  // as text, a key release, an unknown key), one, or several (a text of more
  // than one character). Alt+Enter is not mapped: the window keeps it for
  // the full-screen switch.
  std::vector<uint16_t> Map(const SDL_Event& event);

  // True when the key event is Alt+Enter.
  static bool IsFullScreenToggle(const SDL_Event& event);

 private:
  std::vector<uint16_t> MapKeyDown(const SDL_Keysym& key);
  std::vector<uint16_t> MapText(const char* utf8) const;

  // The key event was taken as Alt+letter or Ctrl+letter: the text input SDL
  // may send right after it for the same key is not a character of its own.
  bool swallow_text_ = false;
};

}  // namespace platform::window
