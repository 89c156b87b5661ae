// The Help window (F1): the key list written from the key table, scrollable,
// closed with Esc.
#pragma once

#include <string>
#include <vector>

#include "framework/dialog.h"

class TScrollBar;

// The text of the window, lines of screen characters, scrolled a line or a
// page at a time by the arrows, PgUp/PgDn, Home/End and the scroll bar.
class THelpTextView : public TView {
 public:
  THelpTextView(const TRect& bounds, TScrollBar* v_scroll_bar, std::vector<std::string> lines);

  int TopLine() const { return top_; }
  void ScrollTo(int top);
  void ChangeBounds(const TRect& bounds) override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;

 private:
  int LastTop() const;

  TScrollBar* v_scroll_bar_;
  std::vector<std::string> lines_;
  int top_ = 0;
};

class THelpWindow : public TDialog {
 public:
  // 80 x 23, the whole desktop of an 80 x 25 screen, centred on a larger
  // one; as high as the desktop on a lower one (80 x 24), also after a resize.
  explicit THelpWindow(std::vector<std::string> lines);
  void ChangeBounds(const TRect& bounds) override;

  THelpTextView* Text = nullptr;
};

// Which font draws the frets the help's legend shows: the terminal's (in the
// fret style in use) or the desktop window's own.
enum class HelpFretFont { kTerminal, kWindow };
// Set once at start (the window's start sets kWindow); kTerminal until then.
void SetHelpFretFont(HelpFretFont font);

// Shows the Help window modally for the fret font and style in use; Esc
// closes it.
void ShowHelpWindow();

// F1 pressed in the editor, or the cmHelp command: shows the Help window and
// clears the event for handler. False, leaving the event alone, for anything
// else.
bool CarryOutHelpEvent(TView& handler, TEvent& event);
