// Edit / Transpose: by how many semitones, over which columns (the marked
// columns of the current track, the current track, the whole song) and which
// way (keeping each note on its string, or fingering each column afresh near
// the hand), then one change of the song and a word on the notes that could
// not be placed or changed string.
#pragma once

#include <cstdint>

#include "document/model/transpose.h"
#include "framework/dialog.h"

class TTablatureView;

#pragma pack(push, 1)
// The dialog's data record, in control order:
//
// | offset | size | field     | control                                             |
// |--------|------|-----------|-----------------------------------------------------|
// | 0      | 4    | Semitones | numeric field -12..+12                              |
// | 4      | 2    | Scope     | radio buttons: TransposeScope                       |
// | 6      | 2    | Way       | radio buttons: 0 keep the strings, 1 keep playable  |
struct TTransposeRecord {
  int32_t Semitones;
  uint16_t Scope;
  uint16_t Way;
};
#pragma pack(pop)
static_assert(sizeof(TTransposeRecord) == 8);

// The columns a transposition covers, in the order of the dialog's buttons.
enum TransposeScope : uint16_t {
  kScopeMarkedColumns = 0,
  kScopeCurrentTrack = 1,
  kScopeWholeSong = 2,
};

// "Transpose", centred; the semitones field has the focus.
class TTransposeDialog : public TDialog {
 public:
  TTransposeDialog();
};

// The columns scope covers in doc: the marked range of the current track
// (the cursor's column alone when nothing is marked), the whole current
// track, or every track.
TransposeSpan SpanOfScope(const TabDocument& doc, TransposeScope scope);

// The handler of cmTranspose: asks, then transposes and redraws the view,
// and reports what could not be placed. Cancel, or 0 semitones, changes
// nothing. The dialog starts at 0 semitones, keeping the strings, over the
// marked columns while a mark is on, else over the current track.
void TransposeCommand(TTablatureView& view);
