// Adding and deleting tracks. The results carry the texts the application
// shows; the question before a delete and the message boxes are its own.
#pragma once

#include <string>

#include "document/model/tab_cell.h"
#include "os/user_message.h"

struct TabDocument;

enum class AddTrackStatus {
  Added,          // the new track is TrackCount; the cursor is on track 1
  TooManyTracks,  // four tracks already: nothing changed (information box)
  OutOfMemory,    // no block for the new track: nothing changed (warning box)
};

struct AddTrackResult {
  AddTrackStatus status;
  int track;                      // the new track's number when Added
  platform::UserMessage message;  // "Track 2 created." or the refusal, in its box's kind
};

// Appends an empty track with default settings (memory checked) and sets
// Modified when it is added.
AddTrackResult AddTrack(TabDocument& doc);

enum class DeleteTrackStatus {
  Deleted,    // the track is gone and later tracks moved down
  OnlyTrack,  // one track only: nothing changed (information box)
};

struct DeleteTrackResult {
  DeleteTrackStatus status;
  int track;  // the deleted track's number when Deleted
  platform::UserMessage
      message;  // "Track 2 deleted!" or the refusal; none from a check that passed
};

// The question to ask before DeleteTrack (warning box, Yes and No).
inline constexpr const char* kDeleteTrackQuestion =
    "ALL CONTENTS WILL BE LOST! Are you sure you want to delete this track?";

// Whether the current track may be deleted: OnlyTrack with its message when
// it is the last one left, else Deleted with an empty message. Ask first.
DeleteTrackResult CheckDeleteTrack(const TabDocument& doc);

// Deletes the current track: later tracks move down one position with their
// cells and settings, the freed last position is cleared (its block kept) and
// the cursor goes to track 1. Sets Modified.
DeleteTrackResult DeleteTrack(TabDocument& doc);
