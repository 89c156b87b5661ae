// The tablature view: a song and its editing state (a TabDocument it does not
// own) shown as two staffs in the one document window. Keys and clicks on the
// grid edit the song through the screen-free rules of view_keys and
// cursor_moves. Before each composition the view paints the picture into its
// private image, keeping the window's indicators and scroll bars in step with
// the cursor, and asks for the cells that changed; Draw copies it out in one
// write.
#pragma once

#include "document/tab_draw_image.h"
#include "document/tab_draw_state.h"
#include "document/view_keys.h"
#include "framework/view.h"

class TIndicatorView;
class TScrollBar;
struct PlaybackState;
struct TabDocument;

// The command a paste into the grid becomes: the view puts it in the event
// queue with the pasted text in the event's paste field, for the application
// to read as a tab (the reader lives above the document layer). The
// application defines the same number as cmPasteTab.
constexpr uint16_t kPasteTabCommand = 1120;

// ViewDrawState holds what the last drawing found out (LastVisibleColumn,
// ColumnAtX, the text cursor) and the values last handed to the frame
// (DrawnTrackCount, DrawnTrack, DrawnColumnLimit, DrawnColumn).
class TTablatureView : public TView, public ViewDrawState {
 public:
  // A selectable view of document; the window gives it its interior, (1, 1,
  // 79, 22) on an 80 x 25 screen.
  // document and playback are the application's, and must outlive the view.
  TTablatureView(const TRect& bounds, TabDocument& document, PlaybackState& playback);

  // The song the view shows and edits.
  TabDocument& Document;

  // Whether a song plays (the played column is highlighted) and how to stop
  // it when the track changes.
  PlaybackState& Playback;

  // Set by the window when it creates them; the view only writes to them.
  TIndicatorView* TrackIndicator = nullptr;  // "Track: n"
  TIndicatorView* BarIndicator = nullptr;    // "Bar: nnn"
  TScrollBar* HScrollBar = nullptr;          // columns 1..ColumnLimit, value CurColumn
  TScrollBar* VScrollBar = nullptr;          // tracks 1..TrackCount, value CurTrack

  // True while Draw runs: the scroll-bar changes it makes itself must not be
  // turned back into cursor moves by the window.
  bool Drawing = false;

  // The private picture, two positions wider and four rows higher than the
  // view (25 rows of 80 positions for the 78 x 21 view of an 80 x 25 screen);
  // rows 1..21 and positions 1..78 are then what the view shows.
  TabImage ScreenBuf;

  // Asks for a redraw after the song or the cursor changed. It also ends the
  // highlight of a paste, so everyone who changes the view calls this one
  // (TView::DrawView alone, as the framework calls it, keeps the highlight on).
  void Redraw();

  // Shows the columns between CurColumn and MarkColumn marked until the next
  // Redraw of this view (a paste shows what it wrote this way); Marking
  // itself stays false.
  void ShowPastedRange();

  // The user set the vertical scroll bar to track v: stops playback on the
  // old track and moves the cursor there. Ignores 0 and the current track.
  bool ScrollToTrack(int v);
  // The user set the horizontal scroll bar to column h: moves the cursor
  // there, scrolling as the Right key does. Ignores 0 and the cursor column.
  bool ScrollToColumn(int h);
  // The window's answer to a scroll-bar-changed notice: unless Drawing is set,
  // applies the values of both scroll bars (either may be missing).
  void FollowScrollBars();

  // Whether the last drawing showed more than one system (page_systems.h).
  // The page then moves by whole systems when it is drawn, and whoever keeps
  // a column in view (playback) leaves LeftColumn to it.
  bool ShowsPageOfSystems() const;

  void ChangeBounds(const TRect& bounds) override;
  // Builds the picture and asks for the part that changed to be drawn.
  void PrepareDraw() override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;

 private:
  void HandleKey(TEvent& event);
  void HandleMouseDown(TEvent& event);
  void Render();
  TRect ChangedPart() const;
  void UpdateFrame();
  void TurnPageToCursor();
  bool KeepPageForCursor();
  bool CursorOnDrawnPage() const;
  void DrawWithPasteMark();

  bool show_pasted_range_ = false;
  TabImage shown_;            // the picture last handed to the screen
  FretDigitRun fret_digits_;  // the digit the last key typed, which the next may join
};
