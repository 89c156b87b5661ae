// The pop-up of a history list: a framed list of the entries, most recent
// first. Enter, a double click or Space chooses the focused entry; Esc or a
// click outside the window cancels.
#pragma once

#include <cstdint>
#include <string>

#include "framework/list_viewer.h"
#include "framework/window.h"

// The entries of one history list.
class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* v_scroll_bar, uint8_t history_id);

  uint8_t historyId;

  std::string GetText(int item, int max_chars) override;
};

class THistoryWindow : public TWindow {
 public:
  // bounds in the coordinates of the group that will run the window.
  THistoryWindow(const TRect& bounds, uint8_t history_id);

  THistoryViewer* viewer = nullptr;

  // The focused entry, empty when the list is empty.
  std::string Selection() const;

  void HandleEvent(TEvent& event) override;
};
