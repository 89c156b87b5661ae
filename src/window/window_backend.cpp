// The desktop window back end: the 80 x 25 screen drawn as a colour VGA text
// mode by ScreenRaster, straight into the window's surface (no accelerated
// renderer: a text screen does not need one and OpenGL start-up is slow),
// keys through SdlKeyMapper, mouse in cells. It sleeps in
// SDL_WaitEventTimeout until input, the caller's deadline or the next blink
// of the cursor, which it draws itself without waking the editor.
#include <SDL2/SDL.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "os/emulator_shell.h"
#include "os/module_version.h"
#include "screen/backend.h"
#include "screen/clipboard_sequence.h"
#include "screen/key_codes.h"
#include "screen/screen_font.h"
#include "screen/screen_raster.h"
#include "screen/window_module.h"
#include "window/sdl_keys.h"
#include "window/window_layout.h"
#include "window/x11_errors.h"

namespace platform::window {
namespace {

using std::chrono::milliseconds;

// Half a blink period: the cursor shows for 250 ms and hides for 250 ms.
constexpr milliseconds kBlinkHalf{250};
// Longest sleep while nothing is due, so that a SIGTERM or SIGHUP noted by
// the signal handler is seen soon even when SDL's wait is not interrupted.
constexpr milliseconds kSignalCheck{500};

constexpr char kTitle[] = "Kordex";

volatile sig_atomic_t g_terminate_requested = 0;

void OnTerminateSignal(int) {
  g_terminate_requested = 1;
}

// Every event the back end hands to the framework is made here.
InputEvent MakeEvent(InputKind kind, uint16_t key_code = 0, int x = 0, int y = 0,
                     uint8_t buttons = 0) {
  InputEvent event;
  event.kind = kind;
  event.key_code = key_code;
  event.x = x;
  event.y = y;
  event.buttons = buttons;
  return event;
}

class WindowBackend : public Backend {
 public:
  WindowBackend() : raster_(ScreenFont), epoch_(Clock::now()) {}

  ~WindowBackend() override {
    if (source_ != nullptr) SDL_FreeSurface(source_);
    if (window_ != nullptr) {
      // Let the input method finish with the window's last key before the
      // window goes, or it would send that key to a window that is no more.
      SDL_StopTextInput();
      SDL_PumpEvents();
      SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (signals_installed_) {
      sigaction(SIGTERM, &saved_term_, nullptr);
      sigaction(SIGHUP, &saved_hup_, nullptr);
    }
  }
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool Open(std::string* error) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the window is one Alt+X, not a close and a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // An editor lets the screen saver run (and SDL skips asking the desktop
    // to hold it off).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Every click acts, also the one that gives the window the focus, as a
    // click into a terminal does. SDL otherwise drops a click it reads within
    // 10 ms of reading the focus change: whenever the editor was busy (the
    // first start's card detection, a long save) the two wait in the queue
    // together and the click is lost.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Only a desktop display counts unless a driver is asked for by name:
    // SDL would otherwise fall back to drawing into memory, a window no one
    // sees.
    const char* driver_env = std::getenv("SDL_VIDEODRIVER");
    if (driver_env == nullptr || driver_env[0] == '\0') {
      std::string drivers;
      const char* x11 = std::getenv("DISPLAY");
      const char* wayland = std::getenv("WAYLAND_DISPLAY");
      if (x11 != nullptr && x11[0] != '\0') drivers = "x11";
      if (wayland != nullptr && wayland[0] != '\0')
        drivers += drivers.empty() ? "wayland" : ",wayland";
      if (drivers.empty()) {
        *error = "no display";
        return false;
      }
      SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // Before SDL starts: its x11 driver passes errors on to the handler it
    // found and puts that handler back before it closes the connections.
    KeepXErrorsNonFatal();
    EndWithRecoveryWhenTheDisplayIsLost();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      *error = SDL_GetError();
      return false;
    }
    EndWithRecoveryWhenTheDisplayIsLost();
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale =
          std::max(1, std::min((usable.w - 40) / kRasterWidth, (usable.h - 80) / kRasterHeight));
    }
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kRasterWidth * scale, kRasterHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      *error = SDL_GetError();
      return false;
    }
    if (SDL_GetWindowSurface(window_) == nullptr) {
      *error = SDL_GetError();
      return false;
    }
    source_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(raster_.Pixels().data()),
                                                 kRasterWidth, kRasterHeight, 32, kRasterWidth * 4,
                                                 SDL_PIXELFORMAT_RGB888);
    if (source_ == nullptr) {
      *error = SDL_GetError();
      return false;
    }
    SDL_StartTextInput();
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &saved_term_);
    sigaction(SIGHUP, &action, &saved_hup_);
    signals_installed_ = true;
    return true;
  }

  void Present(const ScreenImage& image, const CursorState& cursor) override {
    if (cursor.x != cursor_.x || cursor.y != cursor_.y) epoch_ = Clock::now();
    image_ = image;
    cursor_ = cursor;
    Draw();
  }

  std::optional<InputEvent> WaitEvent(std::optional<Clock::time_point> deadline) override {
    for (;;) {
      if (g_terminate_requested != 0) {
        g_terminate_requested = 0;
        return MakeEvent(InputKind::kTerminate);
      }
      if (!pending_.empty()) {
        const InputEvent event = pending_.front();
        pending_.pop_front();
        return event;
      }
      const Clock::time_point now = Clock::now();
      if (deadline && now >= *deadline) return std::nullopt;
      Clock::time_point wake = now + kSignalCheck;
      if (deadline) wake = std::min(wake, *deadline);
      if (cursor_.visible) wake = std::min(wake, NextBlinkChange(now));
      const auto wait_ms = std::chrono::ceil<milliseconds>(wake - now).count();
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(wait_ms, 0))) != 0) {
        Handle(event);
      }
      if (cursor_.visible) Draw();  // the blink phase may have turned; cheap when not
    }
  }

  void SetTitle(const std::string& song) override {
    const std::string title =
        song.empty() ? std::string(kTitle) : std::string(kTitle) + " - " + song;
    SDL_SetWindowTitle(window_, title.c_str());
  }

  // The desktop's clipboard directly; a text past the terminal's limit is
  // left out here too.
  void CopyToClipboard(const std::string& text) override {
    if (text.size() <= kClipboardSequenceLimit) SDL_SetClipboardText(text.c_str());
  }

  ShellResult RunShell() override {
    return RunShellInTerminalEmulator([this] {
      // Keep answering the desktop (redraws, a closed window) while the
      // shell runs; keys typed into Kordex meanwhile are dropped.
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
      }
    });
  }

 private:
  bool BlinkOn(Clock::time_point now) const { return ((now - epoch_) / kBlinkHalf) % 2 == 0; }
  Clock::time_point NextBlinkChange(Clock::time_point now) const {
    return epoch_ + ((now - epoch_) / kBlinkHalf + 1) * kBlinkHalf;
  }

  void Draw() {
    const std::vector<CellRect>& changed = raster_.Update(image_, cursor_, BlinkOn(Clock::now()));
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;  // minimised or being resized: drawn again later
    if (surface_stale_) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      Blit(surface, {0, 0, kScreenWidth, kScreenHeight});
      SDL_UpdateWindowSurface(window_);
      surface_stale_ = false;
      return;
    }
    rects_.clear();
    for (const CellRect& cells : changed) rects_.push_back(Blit(surface, cells));
    if (!rects_.empty()) {
      SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }
  }

  // Copies a rectangle of cells from the raster to the window surface.
  SDL_Rect Blit(SDL_Surface* surface, const CellRect& cells) {
    const PixelRect picture = PlacePicture(surface->w, surface->h, full_screen_);
    SDL_Rect from{cells.x * kCellPixelWidth, cells.y * kCellPixelHeight,
                  cells.width * kCellPixelWidth, cells.height * kCellPixelHeight};
    const int x0 = picture.x + from.x * picture.width / kRasterWidth;
    const int y0 = picture.y + from.y * picture.height / kRasterHeight;
    const int x1 = picture.x + (from.x + from.w) * picture.width / kRasterWidth;
    const int y1 = picture.y + (from.y + from.h) * picture.height / kRasterHeight;
    SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
    if (to.w <= 0 || to.h <= 0) return to;
    if (to.w == from.w && to.h == from.h) {
      SDL_BlitSurface(source_, &from, surface, &to);
    } else {
      SDL_BlitScaled(source_, &from, surface, &to);
    }
    return to;
  }

  void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        surface_stale_ = true;
        Draw();
        break;
      default:
        break;
    }
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        pending_.push_back(MakeEvent(InputKind::kKey, kb::AltX));
        return;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          pending_.push_back(MakeEvent(InputKind::kKey, kb::AltX));
        } else {
          HandleWindowEvent(event.window);
        }
        return;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        HandleButton(event.button);
        return;
      case SDL_MOUSEMOTION:
        HandleMotion(event.motion);
        return;
      default:
        break;
    }
    if (SdlKeyMapper::IsFullScreenToggle(event)) {
      full_screen_ = !full_screen_;
      SDL_SetWindowFullscreen(window_, full_screen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      surface_stale_ = true;
      keys_.Map(event);  // forget any swallow state
      return;
    }
    for (const uint16_t code : keys_.Map(event))
      pending_.push_back(MakeEvent(InputKind::kKey, code));
  }

  bool MouseCell(int px, int py, bool pin, int* x, int* y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return false;
    // Mouse positions come in window points; the surface may have more pixels.
    int points_w = 0;
    int points_h = 0;
    SDL_GetWindowSize(window_, &points_w, &points_h);
    if (points_w > 0 && points_h > 0) {
      px = px * surface->w / points_w;
      py = py * surface->h / points_h;
    }
    return CellAt(PlacePicture(surface->w, surface->h, full_screen_), px, py, pin, x, y);
  }

  void HandleButton(const SDL_MouseButtonEvent& event) {
    uint8_t bit = 0;
    if (event.button == SDL_BUTTON_LEFT) bit = kButtonLeft;
    if (event.button == SDL_BUTTON_RIGHT) bit = kButtonRight;
    if (bit == 0) return;  // middle and extra buttons do nothing, as in the terminal
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    int x = 0;
    int y = 0;
    if (!MouseCell(event.x, event.y, !down, &x, &y)) return;
    buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
    last_x_ = x;
    last_y_ = y;
    pending_.push_back(
        MakeEvent(down ? InputKind::kMouseDown : InputKind::kMouseUp, 0, x, y, buttons_));
  }

  void HandleMotion(const SDL_MouseMotionEvent& event) {
    if (buttons_ == 0) return;
    int x = 0;
    int y = 0;
    if (!MouseCell(event.x, event.y, true, &x, &y)) return;
    if (x == last_x_ && y == last_y_) return;  // a drag is reported cell by cell
    last_x_ = x;
    last_y_ = y;
    pending_.push_back(MakeEvent(InputKind::kMouseMove, 0, x, y, buttons_));
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* source_ = nullptr;  // wraps the raster's pixels
  ScreenRaster raster_;
  ScreenImage image_{};
  CursorState cursor_{};
  Clock::time_point epoch_;  // the blink starts (cursor shown) here
  bool surface_stale_ = true;
  bool full_screen_ = false;
  std::vector<SDL_Rect> rects_;
  std::deque<InputEvent> pending_;
  SdlKeyMapper keys_;
  uint8_t buttons_ = 0;
  int last_x_ = -1;
  int last_y_ = -1;
  bool signals_installed_ = false;
  struct sigaction saved_term_ {};
  struct sigaction saved_hup_ {};
};

}  // namespace
}  // namespace platform::window

KORDEX_MODULE_VERSION_SYMBOL()

extern "C" __attribute__((visibility("default"))) void kordex_set_display_lost_hook(
    void (*hook)()) {
  platform::window::SetDisplayLostHook(hook);
}

extern "C" __attribute__((visibility("default"))) platform::Backend* kordex_create_window_backend(
    std::string* error) {
  auto backend = std::make_unique<platform::window::WindowBackend>();
  if (!backend->Open(error)) return nullptr;
  return backend.release();
}
