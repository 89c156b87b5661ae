// The clipboard copies whole cells of one track; column flags never travel.
#include "document/model/clipboard_editing.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <cstdlib>

bool ToggleMark(TabDocument& doc) {
  doc.Marking = !doc.Marking;
  if (doc.Marking) doc.MarkColumn = doc.CurColumn;
  return doc.Marking;
}

CopyResult CopyMarked(TabDocument& doc) {
  // Both ends count, so columns 5 and 8 make 4 in either direction. The size is tested before
  // anything is written, which keeps a refused mark intact.
  const int count = std::abs(doc.CurColumn - doc.MarkColumn) + 1;
  if (count > ClipboardColumns)
    return {CopyStatus::TooLarge, count, platform::UserMessage::Error(kClipboardTooLargeMessage)};
  if (!doc.Clipboard) doc.Clipboard = std::make_unique<ClipboardCells>();

  const int start = std::min<int>(doc.CurColumn, doc.MarkColumn);
  doc.Marking = false;
  doc.ClipLength = static_cast<int16_t>(count);
  const TrackCells& cells = *doc.Cells[doc.CurTrack];
  // The source is the current track at the time of copying, not the one where the mark began.
  std::copy_n(cells.begin() + (start - 1), count, doc.Clipboard->begin());
  return {CopyStatus::Copied, count, {}};
}

int PasteClipboard(TabDocument& doc) {
  int count = doc.Clipboard ? doc.ClipLength : 0;
  // Two columns before ColumnLimit there is room for 3 cells, so a longer clipboard loses its
  // tail; ClipLength itself stays whole for the next paste.
  if (doc.CurColumn + count - 1 > ColumnLimit) count = ColumnLimit - doc.CurColumn + 1;

  TrackCells& cells = *doc.Cells[doc.CurTrack];
  if (count > 0) std::copy_n(doc.Clipboard->begin(), count, cells.begin() + (doc.CurColumn - 1));
  doc.Marking = false;
  doc.MarkColumn = static_cast<int16_t>(doc.CurColumn + count - 1);
  doc.Modified = true;
  return count;
}
