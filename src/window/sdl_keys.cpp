// The variants of each named key (alone, with Shift, Ctrl or Alt) are the PC
// keyboard's codes; Ctrl wins over Alt and Alt over Shift, as in the terminal.
// Only the left Alt key counts as Alt: the right one is AltGr on many
// layouts and types characters.
#include "window/sdl_keys.h"

#include <array>
#include <optional>

#include "screen/glyphs.h"
#include "screen/key_codes.h"

namespace platform::window {
namespace {

struct NamedKey {
  SDL_Keycode sym;
  SDL_Keycode keypad;  // the keypad key that means the same with Num Lock off
  uint16_t plain;
  uint16_t shift;
  uint16_t ctrl;
  uint16_t alt;
};

// clang-format off
constexpr std::array<NamedKey, 20> kNamedKeys = {{
    {SDLK_UP,       SDLK_KP_8,      kb::Up,    kb::Up,       0x8D00,        0x9800},
    {SDLK_DOWN,     SDLK_KP_2,      kb::Down,  kb::Down,     0x9100,        0xA000},
    {SDLK_LEFT,     SDLK_KP_4,      kb::Left,  kb::Left,     kb::CtrlLeft,  0x9B00},
    {SDLK_RIGHT,    SDLK_KP_6,      kb::Right, kb::Right,    kb::CtrlRight, 0x9D00},
    {SDLK_HOME,     SDLK_KP_7,      kb::Home,  kb::Home,     kb::CtrlHome,  0x9700},
    {SDLK_END,      SDLK_KP_1,      kb::End,   kb::End,      kb::CtrlEnd,   0x9F00},
    {SDLK_PAGEUP,   SDLK_KP_9,      kb::PgUp,  kb::PgUp,     kb::CtrlPgUp,  0x9900},
    {SDLK_PAGEDOWN, SDLK_KP_3,      kb::PgDn,  kb::PgDn,     kb::CtrlPgDn,  0xA100},
    {SDLK_INSERT,   SDLK_KP_0,      kb::Ins,   kb::ShiftIns, kb::CtrlIns,   0xA200},
    {SDLK_DELETE,   SDLK_KP_PERIOD, kb::Del,   kb::ShiftDel, kb::CtrlDel,   0xA300},
    {SDLK_F1,  SDLK_UNKNOWN, kb::F1,  0x5400, 0x5E00, 0x6800},
    {SDLK_F2,  SDLK_UNKNOWN, kb::F2,  0x5500, 0x5F00, 0x6900},
    {SDLK_F3,  SDLK_UNKNOWN, kb::F3,  0x5600, 0x6000, 0x6A00},
    {SDLK_F4,  SDLK_UNKNOWN, kb::F4,  0x5700, 0x6100, 0x6B00},
    {SDLK_F5,  SDLK_UNKNOWN, kb::F5,  0x5800, 0x6200, 0x6C00},
    {SDLK_F6,  SDLK_UNKNOWN, kb::F6,  0x5900, 0x6300, 0x6D00},
    {SDLK_F7,  SDLK_UNKNOWN, kb::F7,  0x5A00, 0x6400, 0x6E00},
    {SDLK_F8,  SDLK_UNKNOWN, kb::F8,  0x5B00, 0x6500, 0x6F00},
    {SDLK_F9,  SDLK_UNKNOWN, kb::F9,  0x5C00, 0x6600, 0x7000},
    {SDLK_F10, SDLK_UNKNOWN, kb::F10, 0x5D00, 0x6700, 0x7100},
}};
// clang-format on

// The letter a key event names: the layout's letter when it is a Latin one,
// else the letter printed at that place on a US keyboard.
char LetterOf(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<char>('a' + (key.sym - SDLK_a));
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
  }
  return 0;
}

// Decodes one UTF-8 character at *p and advances it; nullopt on a broken one.
std::optional<char32_t> NextCodePoint(const unsigned char** p) {
  const unsigned char lead = *(*p)++;
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return std::nullopt;
  char32_t cp = lead & (0x3F >> more);
  while (more-- > 0) {
    if ((**p & 0xC0) != 0x80) return std::nullopt;
    cp = cp << 6 | (*(*p)++ & 0x3F);
  }
  return cp;
}

}  // namespace

bool SdlKeyMapper::IsFullScreenToggle(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN &&
         (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
         (event.key.keysym.mod & KMOD_LALT) != 0 && (event.key.keysym.mod & KMOD_CTRL) == 0;
}

std::vector<uint16_t> SdlKeyMapper::Map(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT) {
    if (swallow_text_) {
      swallow_text_ = false;
      return {};
    }
    return MapText(event.text.text);
  }
  swallow_text_ = false;
  if (event.type != SDL_KEYDOWN) return {};
  return MapKeyDown(event.key.keysym);
}

std::vector<uint16_t> SdlKeyMapper::MapKeyDown(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_LALT) != 0;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  const bool num_lock = (key.mod & KMOD_NUM) != 0;

  for (const NamedKey& named : kNamedKeys) {
    if (key.sym == named.sym ||
        (!num_lock && named.keypad != SDLK_UNKNOWN && key.sym == named.keypad)) {
      return {ctrl ? named.ctrl : alt ? named.alt : shift ? named.shift : named.plain};
    }
  }
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {kb::Enter};
    case SDLK_ESCAPE:
      return {kb::Esc};
    case SDLK_BACKSPACE:
      return {ctrl ? kb::CtrlBack : kb::Back};
    case SDLK_TAB:
      return {shift ? kb::ShiftTab : kb::Tab};
    default:
      break;
  }
  if (ctrl || alt) {
    const char letter = LetterOf(key);
    if (letter != 0) {
      swallow_text_ = true;
      return {ctrl ? kb::CtrlLetter(letter) : kb::AltLetter(letter)};
    }
  }
  return {};  // a character key: its character follows as text input
}

std::vector<uint16_t> SdlKeyMapper::MapText(const char* utf8) const {
  std::vector<uint16_t> codes;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != '\0') {
    const std::optional<char32_t> cp = NextCodePoint(&p);
    if (!cp) continue;
    if (*cp >= 0x20 && *cp < 0x7F) {
      codes.push_back(kb::ForChar(static_cast<uint8_t>(*cp)));
    } else if (const std::optional<uint8_t> ch = Cp437FromUnicode(*cp)) {
      codes.push_back(kb::ForChar(*ch));
    }
  }
  return codes;
}

}  // namespace platform::window
