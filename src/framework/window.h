// TWindow: a movable, framed group on the desktop with a title, a number, a
// colour palette (blue, cyan or grey) and flags for moving, resizing, closing
// and zooming. Tab and Shift+Tab move the focus among its controls.
#pragma once

#include <string>
#include <string_view>

#include "framework/group.h"

class TFrame;

// Window flags (TWindow::flags).
constexpr uint8_t wfMove = 0x01;
constexpr uint8_t wfGrow = 0x02;
constexpr uint8_t wfClose = 0x04;
constexpr uint8_t wfZoom = 0x08;

constexpr short wnNoNumber = 0;

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, short number);

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  short number;
  WindowPalette palette = WindowPalette::Blue;
  TFrame* frame = nullptr;
  // The frame title: NUL-terminated text. It points at the window's own copy
  // of the constructor's title; an owner may point it at its own buffer and
  // rewrite that buffer (then call frame->DrawView()).
  const char* title = nullptr;

  // Copies the text into the window's own storage and shows it.
  void SetTitle(std::string_view text);
  // The title the frame shows, for a frame line of max_size cells.
  virtual const char* GetTitle(int max_size);
  // Closes (deletes) the window when Valid(cmClose) allows it.
  virtual void Close();
  // Toggles between the zoom rectangle and the owner's whole extent.
  virtual void Zoom();

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags_to_set, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  WindowPalette PaletteKind() const override { return palette; }

 private:
  std::string own_title_;
};
