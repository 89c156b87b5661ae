// The marked columns become a song of their own, which the text export
// renders like any other: one renderer for files, the printer and the
// clipboard.
#include "app/system_clipboard.h"

#include <algorithm>
#include <cstdlib>

#include "app/tablature_app.h"
#include "document/marking.h"
#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "files/text_export.h"

std::string MarkedColumnsText(const TabDocument& doc, int first, int last) {
  if (first > last) std::swap(first, last);
  first = std::clamp(first, 1, ColumnLimit);
  last = std::clamp(last, first, ColumnLimit);
  const int track = doc.CurTrack;
  TabDocument part;
  part.InitTrack(1, 0, false);
  part.Strings[1] = doc.Strings[track];
  part.Instrument[1] = doc.Instrument[track];
  part.MutedInstrument[1] = doc.MutedInstrument[track];
  part.Volume[1] = doc.Volume[track];
  part.Banjo[1] = doc.Banjo[track];
  part.LetRing[1] = doc.LetRing[track];
  part.BlankTop[1] = doc.BlankTop[track];
  part.BlankBottom[1] = doc.BlankBottom[track];
  part.Tuning[1] = doc.Tuning[track];
  part.Capo[1] = doc.Capo[track];
  part.Title = doc.Title;
  part.Tempo = doc.Tempo;
  for (int c = first; c <= last; ++c) {
    part.CellAt(1, c - first + 1) = doc.CellAt(track, c);
    part.ColumnFlags[static_cast<size_t>(c - first + 1)] = doc.ColumnFlags[static_cast<size_t>(c)];
  }
  files::TExportSettings settings = files::DefaultExportSettings(false);
  settings.TrackChoice = 1;
  files::MemorySink sink;
  files::RenderTextTablature(part, settings, false, "", sink);
  return sink.Text();
}

void CopyNotesWithSystemClipboard(TTablatureApp& app, TTablatureView& view) {
  const int first = view.Document.MarkColumn;
  const int last = view.Document.CurColumn;
  CopyNotes(view);
  if (std::abs(last - first) + 1 > ClipboardColumns) return;  // refused with its message
  std::string text = MarkedColumnsText(view.Document, first, last);
  std::erase(text, '\r');  // the system clipboard takes Linux line ends (LF)
  app.Backend()->CopyToClipboard(text);
}
