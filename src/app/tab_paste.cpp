// Reading a pasted text as a tab and writing its staffs over the grid.
#include "app/tab_paste.h"

#include <algorithm>
#include <span>
#include <string>

#include "app/commands.h"
#include "app/tablature_app.h"
#include "document/model/editor_document.h"
#include "document/tablature_view.h"
#include "files/text_import.h"
#include "framework/message_box.h"

namespace {

bool IsEmpty(const TTabCell& cell) {
  static constexpr TTabCell kEmpty{};
  return std::equal(reinterpret_cast<const uint8_t*>(&cell),
                    reinterpret_cast<const uint8_t*>(&cell) + sizeof cell,
                    reinterpret_cast<const uint8_t*>(&kEmpty));
}

// How many columns the tab spans: up to its last cell with something in it
// or its last bar sign, whichever comes later, so the rests at its end
// overwrite too.
int TabColumns(const LoadedSong& song) {
  int last = 0;
  for (int c = ColumnLimit; c > last; --c) {
    if (song.column_flags[static_cast<size_t>(c)] != 0) last = c;
  }
  for (int t = 1; t <= song.track_count; ++t) {
    const std::vector<TTabCell>& cells = song.tracks[static_cast<size_t>(t)].cells;
    for (int c = static_cast<int>(cells.size()); c > last; --c) {
      if (!IsEmpty(cells[static_cast<size_t>(c - 1)])) last = c;
    }
  }
  return last;
}

// Writes one staff over track `track` from the cursor column; strings above
// the track's top string get nothing. Returns the staff's lines left out.
int WriteStaff(TabDocument& doc, const LoadedTrack& staff, int track, int columns) {
  const int top_string = 7 - doc.Strings[static_cast<size_t>(track)];
  for (int i = 0; i < columns; ++i) {
    TTabCell cell = staff.cells[static_cast<size_t>(i)];
    for (int s = 1; s < top_string; ++s) {
      cell.Fret[s - 1] = kFretNone;
      cell.Effect[s - 1] = 0;
    }
    doc.CellAt(track, doc.CurColumn + i) = cell;
  }
  return std::max(0, staff.strings - doc.Strings[static_cast<size_t>(track)]);
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The notice of what had no place, followed by the reader's own notices.
platform::UserMessage LeftOutMessage(const TabPasteResult& result,
                                     const std::vector<std::string>& notices) {
  std::string text;
  if (result.staffs_left_out > 0 || result.lines_left_out > 0) {
    std::string what;
    if (result.staffs_left_out > 0) what = Counted(result.staffs_left_out, "staff", "staffs");
    if (result.lines_left_out > 0) {
      if (!what.empty()) what += " and ";
      what += Counted(result.lines_left_out, "string line", "string lines");
    }
    const bool one = result.staffs_left_out + result.lines_left_out == 1;
    text = what + " of the pasted tab had no place in the song and " + (one ? "was" : "were") +
           " left out.";
  }
  for (const std::string& notice : notices) {
    if (!text.empty()) text += '\r';
    text += notice;
  }
  if (text.empty()) return {};
  return platform::UserMessage::Warning(text);
}

}  // namespace

TabPasteResult PasteTextTab(TabDocument& doc, std::string_view text) {
  TabPasteResult result;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const files::TextImportResult imported = files::ImportTextTab(bytes, "");
  if (!imported.imported) {
    result.message = platform::UserMessage::Information(kPasteIsNoTabMessage);
    return result;
  }
  const LoadedSong& song = imported.song;
  result.columns = std::min(TabColumns(song), ColumnLimit - doc.CurColumn + 1);
  for (int staff = 1; staff <= song.track_count; ++staff) {
    const int track = doc.CurTrack + staff - 1;
    if (track > doc.TrackCount) {
      ++result.staffs_left_out;
      continue;
    }
    result.lines_left_out +=
        WriteStaff(doc, song.tracks[static_cast<size_t>(staff)], track, result.columns);
    ++result.tracks;
  }
  result.pasted = result.columns > 0;
  if (result.pasted) {
    doc.Marking = false;
    doc.MarkColumn = static_cast<int16_t>(doc.CurColumn + result.columns - 1);
    doc.Modified = true;
  }
  result.message = LeftOutMessage(result, imported.notices);
  return result;
}

void CarryOutTabPaste(TTablatureApp& app, std::string_view text) {
  const TabPasteResult result = PasteTextTab(app.Document(), text);
  TTablatureView& view = *app.Window->View;
  if (result.pasted) {
    TView::DisableCommand(cmCopyNotes);
    view.ShowPastedRange();
  }
  ShowUserMessage(result.message);
}
