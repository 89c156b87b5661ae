// The editor's document at start and after File / New.
#include "document/model/editor_document.h"

namespace {

constexpr int kStartBeatsPerBar = 4;

}  // namespace

EditorDocument::EditorDocument() {
  TrackCount = 1;
  ColumnFlags.fill(cfNone);
  InitTrack(1, kStartBeatsPerBar, false);
  History.Reset(*this, true);
}

void EditorDocument::StartNewSong(int beats_per_bar) {
  Tempo = 120;
  TrackCount = 1;
  ColumnFlags.fill(cfNone);
  InitTrack(1, beats_per_bar, false);
  Title.clear();
  Author.clear();
  Comments.clear();
  FileName.clear();
  ImportedFrom.clear();
  Modified = false;
  // Reset comes last, after every field has its new value, because the history takes the song as
  // it stands here for its saved starting point.
  History.Reset(*this, true);
}
