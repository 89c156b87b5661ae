// Track creation reuses a block kept from an earlier delete; deletion copies
// later tracks down and clears the freed position.
#include "document/model/track_editing.h"
#include "document/model/tab_document.h"

namespace {

using Message = platform::UserMessage;

Message Information(std::string text) {
  return Message::Information(std::move(text));
}

Message Warning(std::string text) {
  return Message::Warning(std::move(text));
}

}  // namespace

AddTrackResult AddTrack(TabDocument& doc) {
  if (doc.TrackCount >= MaxTracks) {
    return {AddTrackStatus::TooManyTracks, 0, Information("You can't have more than 4 tracks!")};
  }
  const int track = doc.TrackCount + 1;
  // Raising TrackCount waits for this to succeed, so a failed allocation leaves the song as it
  // was.
  if (doc.InitTrackChecked(track, 0) == Allocation::OutOfMemory) {
    return {AddTrackStatus::OutOfMemory, 0, Warning("Not enough memory to create another track!")};
  }
  doc.TrackCount = static_cast<int16_t>(track);
  doc.Modified = true;
  return {AddTrackStatus::Added, track,
          Information("Track " + std::to_string(track) + " created.")};
}

DeleteTrackResult CheckDeleteTrack(const TabDocument& doc) {
  if (doc.TrackCount <= 1) {
    return {DeleteTrackStatus::OnlyTrack, 0, Information("Can't delete the only remaining track!")};
  }
  return {DeleteTrackStatus::Deleted, doc.CurTrack, {}};
}

DeleteTrackResult DeleteTrack(TabDocument& doc) {
  DeleteTrackResult check = CheckDeleteTrack(doc);
  if (check.status != DeleteTrackStatus::Deleted) return check;

  // Saved now because InitTrack below sets CurTrack back to 1, and the result and message still
  // need the number.
  const int deleted = doc.CurTrack;
  // Going upwards reads each track before it is overwritten: deleting 2 of 4 copies 3 to 2, then 4
  // to 3. Cells are copied by value, so every slot keeps its own block. A new per-track setting in
  // TabDocument needs a line here too, or it stays behind at the old position.
  for (int g = deleted + 1; g <= doc.TrackCount; ++g) {
    *doc.Cells[g - 1] = *doc.Cells[g];
    doc.Strings[g - 1] = doc.Strings[g];
    doc.Instrument[g - 1] = doc.Instrument[g];
    doc.MutedInstrument[g - 1] = doc.MutedInstrument[g];
    doc.Volume[g - 1] = doc.Volume[g];
    doc.Banjo[g - 1] = doc.Banjo[g];
    doc.LetRing[g - 1] = doc.LetRing[g];
    doc.BlankTop[g - 1] = doc.BlankTop[g];
    doc.BlankBottom[g - 1] = doc.BlankBottom[g];
    doc.Tuning[g - 1] = doc.Tuning[g];
    doc.Capo[g - 1] = doc.Capo[g];
  }
  // Runs while TrackCount still names the freed last slot. Passing 0 beats keeps the bar lines,
  // which the remaining tracks share.
  doc.InitTrack(doc.TrackCount, 0, false);
  doc.TrackCount = static_cast<int16_t>(doc.TrackCount - 1);
  doc.Modified = true;
  return {DeleteTrackStatus::Deleted, deleted,
          Information("Track " + std::to_string(deleted) + " deleted!")};
}
