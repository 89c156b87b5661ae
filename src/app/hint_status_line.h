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

class THintStatusLine : public TStatusLine {
 public:
  // The three item sets, chosen by help context: 1 while a window is dragged,
  // 0..hcLastOfMenus in menus and dialogs, hcTablature..hcLastOfTablature in
  // the tablature window.
  // chord_at_cursor names the chord under the cursor ("" for none); without
  // one no chord is shown.
  explicit THintStatusLine(const TRect& bounds,
                           std::function<std::string()> chord_at_cursor = nullptr);

  // The hint text of help_ctx; empty when it has none.
  std::string Hint(uint16_t help_ctx) override;

  // The items, then the chord and "F1 Help" at the right end in the
  // tablature window.
  void Draw() override;
  // Asks for the chord under the cursor again and redraws when it changed.
  void UpdateChord();
  // The chord shown, "" for none.
  const std::string& Chord() const { return chord_; }
  // A click on "F1 Help" issues cmHelp; everything else as the base.
  void HandleEvent(TEvent& event) override;

 private:
  // The first column of " F1 Help" while it is shown, else -1.
  int HelpItemColumn() const;
  // The first column of the chord's text (a blank stands before it) while it
  // is shown, else -1.
  int ChordColumn() const;
  // The first column after the items.
  int ItemsEnd() const;

  std::function<std::string()> chord_at_cursor_;
  std::string chord_;
};
