// SDL keyboard events, as a table, to the PC key codes the terminal decoder
// gives for the same keys; text input from a German and a Russian layout.
#include "window/sdl_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/key_codes.h"

namespace platform::window {
namespace {

SDL_Event KeyDown(SDL_Keycode sym, uint16_t mod = KMOD_NONE,
                  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  event.key.keysym.scancode = scancode;
  return event;
}

SDL_Event KeyUp(SDL_Keycode sym) {
  SDL_Event event = KeyDown(sym);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

using Codes = std::vector<uint16_t>;

// Feeds the events of one key press in order and collects the codes.
Codes Feed(std::initializer_list<SDL_Event> events) {
  SdlKeyMapper mapper;
  Codes codes;
  for (const SDL_Event& event : events) {
    for (uint16_t code : mapper.Map(event)) codes.push_back(code);
  }
  return codes;
}

TEST(SdlKeysTest, NamedKeysWithAndWithoutModifiers) {
  struct Case {
    SDL_Keycode sym;
    uint16_t mod;
    uint16_t code;
  };
  const Case cases[] = {
      {SDLK_F1, KMOD_NONE, kb::F1},
      {SDLK_F2, KMOD_NONE, kb::F2},
      {SDLK_F10, KMOD_NONE, kb::F10},
      {SDLK_F5, KMOD_LCTRL, 0x6200},
      {SDLK_F3, KMOD_LSHIFT, 0x5600},
      {SDLK_F4, KMOD_LALT, 0x6B00},
      {SDLK_LEFT, KMOD_NONE, kb::Left},
      {SDLK_RIGHT, KMOD_NONE, kb::Right},
      {SDLK_UP, KMOD_NONE, kb::Up},
      {SDLK_DOWN, KMOD_NONE, kb::Down},
      {SDLK_LEFT, KMOD_LCTRL, kb::CtrlLeft},
      {SDLK_RIGHT, KMOD_RCTRL, kb::CtrlRight},
      {SDLK_HOME, KMOD_NONE, kb::Home},
      {SDLK_END, KMOD_NONE, kb::End},
      {SDLK_HOME, KMOD_LCTRL, kb::CtrlHome},
      {SDLK_END, KMOD_LCTRL, kb::CtrlEnd},
      {SDLK_PAGEUP, KMOD_NONE, kb::PgUp},
      {SDLK_PAGEDOWN, KMOD_NONE, kb::PgDn},
      {SDLK_INSERT, KMOD_NONE, kb::Ins},
      {SDLK_DELETE, KMOD_NONE, kb::Del},
      {SDLK_INSERT, KMOD_LCTRL, kb::CtrlIns},
      {SDLK_DELETE, KMOD_LCTRL, kb::CtrlDel},
      {SDLK_INSERT, KMOD_LSHIFT, kb::ShiftIns},
      {SDLK_DELETE, KMOD_RSHIFT, kb::ShiftDel},
      {SDLK_BACKSPACE, KMOD_NONE, kb::Back},
      {SDLK_BACKSPACE, KMOD_LCTRL, kb::CtrlBack},
      {SDLK_TAB, KMOD_NONE, kb::Tab},
      {SDLK_TAB, KMOD_LSHIFT, kb::ShiftTab},
      {SDLK_RETURN, KMOD_NONE, kb::Enter},
      {SDLK_KP_ENTER, KMOD_NONE, kb::Enter},
      {SDLK_ESCAPE, KMOD_NONE, kb::Esc},
      // The keypad without Num Lock moves; with it, its digit comes as text.
      {SDLK_KP_8, KMOD_NONE, kb::Up},
      {SDLK_KP_3, KMOD_NONE, kb::PgDn},
      {SDLK_KP_0, KMOD_NONE, kb::Ins},
      {SDLK_KP_PERIOD, KMOD_NONE, kb::Del},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Feed({KeyDown(c.sym, c.mod), KeyUp(c.sym)}), Codes{c.code})
        << "sym " << c.sym << " mod " << c.mod;
  }
  EXPECT_EQ(Feed({KeyDown(SDLK_KP_8, KMOD_NUM), Text("8")}), Codes{kb::ForChar('8')});
}

TEST(SdlKeysTest, AltAndCtrlLettersSwallowTheirText) {
  struct Case {
    SDL_Keycode sym;
    uint16_t mod;
    SDL_Scancode scancode;
    const char* text;  // what SDL may send for the same key, or empty
    uint16_t code;
  };
  const Case cases[] = {
      {SDLK_x, KMOD_LALT, SDL_SCANCODE_X, "x", kb::AltX},
      {SDLK_f, KMOD_LALT, SDL_SCANCODE_F, "", kb::AltLetter('f')},
      {SDLK_c, KMOD_LCTRL, SDL_SCANCODE_C, "", kb::CtrlLetter('c')},
      {SDLK_v, KMOD_RCTRL, SDL_SCANCODE_V, "", kb::CtrlLetter('v')},
      {SDLK_x, KMOD_LALT | KMOD_LSHIFT, SDL_SCANCODE_X, "X", kb::AltX},
      // German layout: the key labelled Z sits where a US keyboard has Y.
      {SDLK_z, KMOD_LCTRL, SDL_SCANCODE_Y, "", kb::CtrlLetter('z')},
      // Russian layout: the key names a Cyrillic letter, so the US letter of
      // its place counts (ч on the X key).
      {0x447, KMOD_LALT, SDL_SCANCODE_X, "\xD1\x87", kb::AltX},
  };
  for (const Case& c : cases) {
    const Codes codes = c.text[0] != '\0'
                            ? Feed({KeyDown(c.sym, c.mod, c.scancode), Text(c.text), KeyUp(c.sym)})
                            : Feed({KeyDown(c.sym, c.mod, c.scancode), KeyUp(c.sym)});
    EXPECT_EQ(codes, Codes{c.code}) << "sym " << c.sym;
  }
}

TEST(SdlKeysTest, PrintableCharactersComeFromTextInput) {
  // US layout: the key down gives nothing, the text the character.
  EXPECT_EQ(Feed({KeyDown(SDLK_5), Text("5"), KeyUp(SDLK_5)}), Codes{0x0635});
  EXPECT_EQ(Feed({KeyDown(SDLK_SPACE), Text(" ")}), Codes{0x3920});
  EXPECT_EQ(Feed({KeyDown(SDLK_h, KMOD_LSHIFT), Text("H")}), Codes{0x2348});
  // AltGr (the right Alt) types characters rather than Alt combinations:
  // German AltGr+Q is @.
  EXPECT_EQ(Feed({KeyDown(SDLK_q, KMOD_RALT, SDL_SCANCODE_Q), Text("@")}), Codes{kb::ForChar('@')});
  // German layout: Y on the US Z key types y; the umlauts and sharp s
  // arrive as their code page 437 bytes; French AZERTY types a on the Q key.
  EXPECT_EQ(Feed({KeyDown(SDLK_y, KMOD_NONE, SDL_SCANCODE_Z), Text("y")}), Codes{0x1579});
  EXPECT_EQ(Feed({Text("\xC3\xBC")}), Codes{0x0081});  // ü
  EXPECT_EQ(Feed({Text("\xC3\x9F")}), Codes{0x00E1});  // ß
  EXPECT_EQ(Feed({KeyDown(SDLK_a, KMOD_NONE, SDL_SCANCODE_Q), Text("a")}), Codes{0x1E61});
  // A composed text of several characters, and characters outside code page
  // 437 (Cyrillic) that no screen byte can show, dropped.
  EXPECT_EQ(Feed({Text("ab")}), (Codes{0x1E61, 0x3062}));
  EXPECT_EQ(Feed({Text("\xD1\x87")}), Codes{});
  // A text after an unrelated key still counts.
  EXPECT_EQ(Feed({KeyDown(SDLK_x, KMOD_LALT, SDL_SCANCODE_X), KeyUp(SDLK_x), Text("y")}),
            (Codes{kb::AltX, 0x1579}));
}

TEST(SdlKeysTest, AltEnterIsKeptForFullScreen) {
  EXPECT_TRUE(SdlKeyMapper::IsFullScreenToggle(KeyDown(SDLK_RETURN, KMOD_LALT)));
  EXPECT_FALSE(SdlKeyMapper::IsFullScreenToggle(KeyDown(SDLK_RETURN)));
  EXPECT_FALSE(SdlKeyMapper::IsFullScreenToggle(KeyUp(SDLK_RETURN)));
}

}  // namespace
}  // namespace platform::window
