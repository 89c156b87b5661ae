// Typing into and closing a window on the test's X display, with plain Xlib
// events sent to the window (the display has no window manager and no XTEST).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace kordex_test {

class XInput {
 public:
  // Errors (a window that went away while the program re-created it) are
  // noted instead of ending the test; the next send finds the window again.
  explicit XInput(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    XSetErrorHandler(&NoteError);
  }
  ~XInput() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  // Finds the top-level window whose name starts with `title` and gives it
  // the keyboard focus.
  bool FindWindow(const std::string& title) {
    if (display_ == nullptr) return false;
    title_ = title;
    window_ = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      Window root_return, parent;
      Window* children = nullptr;
      unsigned count = 0;
      if (XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children,
                     &count) != 0) {
        for (unsigned i = 0; i < count && window_ == 0; ++i) {
          char* name = nullptr;
          if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
            if (std::strncmp(name, title.c_str(), title.size()) == 0) window_ = children[i];
            XFree(name);
          }
        }
        if (children != nullptr) XFree(children);
      }
      if (window_ != 0) {
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::string Title() {
    char* name = nullptr;
    std::string title;
    if (XFetchName(display_, window_, &name) != 0 && name != nullptr) {
      title = name;
      XFree(name);
    }
    return title;
  }

  // Presses and releases the key of `keysym` with the modifier state bits.
  void Key(KeySym keysym, unsigned state = 0) {
    Send(keysym, state, true);
    Send(keysym, state, false);
  }

  // The key with a modifier key held (SDL follows the modifier keys' own
  // presses, not the state bits of other keys).
  void KeyWith(KeySym modifier, unsigned modifier_mask, KeySym keysym) {
    Send(modifier, 0, true);
    Key(keysym, modifier_mask);
    Send(modifier, modifier_mask, false);
  }

 private:
  static int NoteError(Display*, XErrorEvent*) {
    ErrorSeen() = true;
    return 0;
  }
  static bool& ErrorSeen() {
    static bool seen = false;
    return seen;
  }

  void Send(KeySym keysym, unsigned state, bool press) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      ErrorSeen() = false;
      SendOnce(keysym, state, press);
      if (!ErrorSeen()) return;
      FindWindow(title_);
    }
  }

  void SendOnce(KeySym keysym, unsigned state, bool press) {
    XKeyEvent key{};
    key.display = display_;
    key.window = window_;
    key.root = DefaultRootWindow(display_);
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    key.state = state;
    key.keycode = XKeysymToKeycode(display_, keysym);
    key.type = press ? KeyPress : KeyRelease;
    XSendEvent(display_, window_, True, press ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent*>(&key));
    XSync(display_, False);
  }

 public:
  // Moves the pointer to window pixel (x, y), presses and releases a button.
  void Click(int x, int y, unsigned button = Button1) {
    XEvent event{};
    event.xmotion.type = MotionNotify;
    event.xmotion.display = display_;
    event.xmotion.window = window_;
    event.xmotion.root = DefaultRootWindow(display_);
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.same_screen = True;
    XSendEvent(display_, window_, True, PointerMotionMask, &event);
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.display = display_;
    press.xbutton.window = window_;
    press.xbutton.root = DefaultRootWindow(display_);
    press.xbutton.x = x;
    press.xbutton.y = y;
    press.xbutton.button = button;
    press.xbutton.same_screen = True;
    XSendEvent(display_, window_, True, ButtonPressMask, &press);
    press.xbutton.type = ButtonRelease;
    press.xbutton.state = Button1Mask;
    XSendEvent(display_, window_, True, ButtonReleaseMask, &press);
    XSync(display_, False);
  }

  // What a window manager sends when the user clicks the close button.
  void Close() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XSync(display_, False);
  }

 private:
  Display* display_;
  Window window_ = 0;
  std::string title_;
};

}  // namespace kordex_test
