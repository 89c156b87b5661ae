// Kordex's status line: the keys that matter in each situation (moving a
// window, the open menus and dialogs, the tablature window) followed by the
// hint for the highlighted menu item; in the tablature window "F1 Help"
// stands at the right end, where a newcomer looks for it, and the chord the
// cursor stands on takes its place (in a line of 80 columns) or stands beside
// it (in a wider one).
#pragma once

#include <functional>
#include <string>

#include "framework/status_line.h"

// Where the tablature window's status line puts the chord under the cursor
// and " F1 Help": the first column of each (a blank before its text), -1 for
// one not shown.
struct StatusRightEnd {
  int chord = -1;
  int help = -1;
  bool operator==(const StatusRightEnd&) const = default;
};

// The right end of a status line width columns wide whose items end before
// column items_end: " F1 Help" at the end, alone without a chord; a chord of
// chord_length characters (11 at most) beside it in a line wider than 80
// when both fit after the items, else in its place.
StatusRightEnd LayOutRightEnd(int width, int items_end, size_t chord_length);

// The speed and loop pass while a song plays: brief in a line of 80
// columns, in place of the chord and " F1 Help"; in full beside them in a
// wider one. Both empty when nothing plays.
struct PracticeStatusText {
  std::string brief;
  std::string full;
  bool operator==(const PracticeStatusText&) const = default;
};

class THintStatusLine : public TStatusLine {
 public:
  // The three item sets, chosen by help context: 1 while a window is dragged,
  // 0..hcLastOfMenus in menus and dialogs, hcTablature..hcLastOfTablature in
  // the tablature window.
  // chord_at_cursor names the chord under the cursor ("" for none); without
  // one no chord is shown.
  // practice_status tells the speed and loop pass while playing.
  explicit THintStatusLine(const TRect& bounds,
                           std::function<std::string()> chord_at_cursor = nullptr,
                           std::function<PracticeStatusText()> practice_status = nullptr);

  // The hint text of help_ctx; empty when it has none.
  std::string Hint(uint16_t help_ctx) override;

  // The items, then the chord and "F1 Help" at the right end in the
  // tablature window.
  void Draw() override;
  // Asks for the chord under the cursor again and redraws when it changed.
  void UpdateChord();
  // Asks for the practice status again and redraws when it changed.
  void UpdatePractice();
  const PracticeStatusText& Practice() const { return practice_; }
  // The chord shown, "" for none.
  const std::string& Chord() const { return chord_; }
  // A click on "F1 Help" issues cmHelp; everything else as the base.
  void HandleEvent(TEvent& event) override;

 private:
  // Where the chord and " F1 Help" stand now; nothing outside the tablature
  // window.
  StatusRightEnd RightEnd() const;
  // The first column after the items.
  int ItemsEnd() const;

  // Where the practice status stands (its blank first), -1 for nowhere, and
  // whether it stands alone at the right end.
  int PracticeColumn(const StatusRightEnd& end, bool& alone) const;
  void DrawPractice(const StatusRightEnd& end);

  std::function<std::string()> chord_at_cursor_;
  std::string chord_;
  std::function<PracticeStatusText()> practice_status_;
  PracticeStatusText practice_;
};
