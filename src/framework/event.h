// The event record that travels through the view tree: a key, a mouse change,
// a pasted text, a command or a broadcast. Key codes are the 16-bit PC codes of kb:: (scan
// code in the high byte, character in the low byte).
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/geometry.h"

// Event kinds (TEvent::what); evNothing marks a handled or empty event.
constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evMouseDown = 0x0001;
constexpr uint16_t evMouseUp = 0x0002;
constexpr uint16_t evMouseMove = 0x0004;  // moved while a button is held (a drag)
constexpr uint16_t evMouseAuto = 0x0008;  // repeats while a button stays held
constexpr uint16_t evKeyDown = 0x0010;
constexpr uint16_t evPaste = 0x0020;  // the user pasted a text (TEvent::paste)
constexpr uint16_t evCommand = 0x0100;
constexpr uint16_t evBroadcast = 0x0200;

constexpr uint16_t evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto;
constexpr uint16_t evKeyboard = evKeyDown;
constexpr uint16_t evMessage = 0xFF00;

// Events routed to the focused chain, and events routed to the view under the mouse.
constexpr uint16_t focusedEvents = evKeyboard | evPaste | evCommand;
constexpr uint16_t positionalEvents = evMouse;

// Mouse button bits (TEvent::mouse.buttons).
constexpr uint8_t mbLeftButton = 0x01;
constexpr uint8_t mbRightButton = 0x02;

static_assert(std::endian::native == std::endian::little,
              "TKeyDownEvent overlays the character on the low byte of the key code");

// keyCode = scanCode * 256 + charCode; the three names share storage.
struct TKeyDownEvent {
  union {
    uint16_t keyCode;
    struct {
      uint8_t charCode;
      uint8_t scanCode;
    };
  };
};

struct TMouseEvent {
  TPoint where;  // screen coordinates; TView::MakeLocal turns them into a view's own
  uint8_t buttons = 0;
  bool doubleClick = false;
};

struct TMessageEvent {
  uint16_t command = 0;
  void* infoPtr = nullptr;  // the sender, or whatever the command defines
};

// A pasted text as the terminal sent it (UTF-8, line ends included). Views
// that take pastes add evPaste to their eventMask.
struct TPasteEvent {
  std::string text;
};

struct TEvent {
  uint16_t what = evNothing;
  TMouseEvent mouse;
  TKeyDownEvent keyDown{};
  TMessageEvent message;
  TPasteEvent paste;
};

// Builders for events that code puts into the queue or hands to a view.
inline TEvent KeyEvent(uint16_t key_code) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = key_code;
  return e;
}
inline TEvent PasteEvent(std::string text) {
  TEvent e;
  e.what = evPaste;
  e.paste.text = std::move(text);
  return e;
}
inline TEvent CommandEvent(uint16_t command, void* info = nullptr) {
  TEvent e;
  e.what = evCommand;
  e.message.command = command;
  e.message.infoPtr = info;
  return e;
}
inline TEvent BroadcastEvent(uint16_t command, void* info = nullptr) {
  TEvent e;
  e.what = evBroadcast;
  e.message.command = command;
  e.message.infoPtr = info;
  return e;
}
