// The one document window: it fills the desktop, frames the tablature view,
// carries the track and bar indicators and the horizontal scroll bar in its
// bottom frame line and the vertical scroll bar in its right one, and shows
// the song title and file name in its top frame line.
#pragma once

#include <array>
#include <string>

#include "framework/window.h"

struct EditorDocument;
struct PlaybackState;
class TTablatureView;

class TTablatureWindow : public TWindow {
 public:
  static constexpr size_t kTitleBufferSize = 256;

  // Bounds (0, 0, 80, 23) on the desktop, title "Untitled", movable only,
  // blue, help context hcTablature; creates the view of document, its
  // indicators and bars. The view reads and stops playback through playback;
  // both must outlive the window.
  TTablatureWindow(EditorDocument& document, PlaybackState& playback);

  // The song the window shows; its title and file name make the frame title.
  EditorDocument& Document;
  // The frame title; the frame reads it each time it draws.
  std::array<char, kTitleBufferSize> TitleBuffer{};
  TTablatureView* View = nullptr;

  // Sets the frame title from the song title and the file name
  // ("Blues - BLUES.KDX", "Blues - Untitled", "Untitled") and redraws.
  void UpdateTitle();
  // The document holds another song (New, Open, an import, a recovered
  // copy): the title follows it and the view redraws.
  void ShowReplacedSong();

  // Turns the user's scroll-bar changes into cursor moves; the changes the
  // view makes while it draws are left alone.
  void HandleEvent(TEvent& event) override;

 private:
  void SetTitleText(const std::string& text);
};
