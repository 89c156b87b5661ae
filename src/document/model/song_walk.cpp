// The repeat rule with its one counter.
#include "document/model/song_walk.h"
#include "document/model/tab_document.h"

// The search starts before column, so the sign there never ends its own section.
int RepeatSectionStart(const TabDocument& doc, int column) {
  for (int k = column - 1; k >= 1; --k) {
    const uint8_t kind = FlagKind(doc.ColumnFlags[k]);
    if (kind == cfRepeatStart) return k;
    if (kind == cfRepeat) return k + 1;
  }
  return 1;
}

int RepeatWalk::JumpAfter(const TabDocument& doc, int column) {
  if (column < 1 || column > ColumnLimit) return 0;
  const uint8_t flag = doc.ColumnFlags[column];
  if (FlagKind(flag) != cfRepeat) return 0;
  const uint8_t count = flag >> 4;
  if (count == 0 && zero_count_ == ZeroCountRepeat::kPassedOver) return 0;
  // With count 2, the first arrival stores 2 and jumps, the second leaves 1 and jumps, the third
  // reaches 0 and goes on. A count of 0 leaves the counter at 0, so it jumps every time.
  if (RepeatsLeft == 0) {
    RepeatsLeft = count;
    return RepeatSectionStart(doc, column);
  }
  --RepeatsLeft;
  return RepeatsLeft > 0 ? RepeatSectionStart(doc, column) : 0;
}
