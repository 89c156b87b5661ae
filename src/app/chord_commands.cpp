// Naming the chord at the cursor and writing it above the staff.
#include "app/chord_commands.h"

#include "app/track_capo.h"
#include "document/model/chord_name.h"
#include "document/tablature_view.h"

std::string ChordUnderCursor(const TabDocument& doc) {
  const int t = doc.CurTrack;
  return ChordAtColumn(doc, t, doc.CurColumn, TrackCapo(doc, t));
}

void WriteTopLineText(TabDocument& doc, int t, int column, std::string_view text) {
  for (const char ch : text) {
    // With a limit of 4,000, "Am7" written from column 3,999 leaves "Am" and drops the 7.
    if (column > ColumnLimit) break;
    doc.CellAt(t, column++).TopLineChar = static_cast<uint8_t>(ch);
  }
  doc.BlankTop[t] = true;
  doc.Modified = true;
}

void InsertChordNameCommand(TTablatureView& view) {
  TabDocument& doc = view.Document;
  const std::string name = ChordUnderCursor(doc);
  // Leaving here matters: WriteTopLineText sets BlankTop and Modified even for an empty text.
  if (name.empty()) return;
  WriteTopLineText(doc, doc.CurTrack, doc.CurColumn, name);
  view.Redraw();
}
