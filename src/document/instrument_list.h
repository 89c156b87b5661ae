// The list of the 128 General MIDI programs in the instrument dialogs: one
// column of "  0 Acoustic Grand Piano" lines with a vertical scroll bar.
#pragma once

#include "framework/list_viewer.h"

class TInstrumentList : public TListViewer {
 public:
  static constexpr int kProgramCount = 128;

  TInstrumentList(const TRect& bounds, TScrollBar* v_scroll_bar);

  // Data record: one byte, the focused program.
  size_t DataSize() override;
  void GetData(void* record) override;
  // Focuses the program in the record and scrolls it into view.
  void SetData(const void* record) override;
  std::string GetText(int item, int max_chars) override;
};
