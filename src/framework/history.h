// THistory: the small arrow button beside an input line that pops up the
// earlier entries of a history list (Down in the line or a click opens it).
// Choosing an entry puts it into the line. The line's text is recorded in
// the list when the dialog closes with any command but Cancel.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/view.h"

class TInputLine;

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint8_t history_id);

  TInputLine* link;
  uint8_t historyId;
  // When false, the owner records entries itself (a file dialog records the
  // full path rather than the text typed).
  bool recordOnClose = true;

  // Adds text to this history list.
  virtual void RecordHistory(std::string_view text);
  // Pops up the list under the linked line; true when an entry was chosen
  // and put into the line.
  bool OpenList();

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Records the linked line's text for closing commands; never refuses.
  bool Valid(uint16_t command) override;
};
