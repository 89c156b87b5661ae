// TNoteSelector: the nine-character control of the Tuning dialog that shows
// one string's open note (arrows, name, octave mark) and steps it by a
// semitone with the arrow keys or a click on either arrow.
#pragma once

#include <cstdint>

#include "framework/view.h"

class TNoteSelector : public TView {
 public:
  // Selectable, first-click, with mouse auto-repeat and the cursor on the note name.
  explicit TNoteSelector(const TRect& bounds);

  // True until the first Draw, which then tells the dialog the note is shown.
  bool Announce = true;
  // The MIDI note, 0..127.
  uint8_t Note = 0;

  // Data record: the note as one byte.
  size_t DataSize() override;
  void Draw() override;
  void GetData(void* record) override;
  // Up / Right raise the note, Down / Left lower it (stopping at 127 and 0);
  // a press on the down arrow (column 0) or the up arrow (column 8) does the same.
  void HandleEvent(TEvent& event) override;
  void SetData(const void* record) override;

 private:
  // Moves the note by delta within 0..127, redraws, and tells the dialog.
  void Step(int delta, TEvent& event);
  void TellOwner();
};
