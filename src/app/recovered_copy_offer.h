// The question at start when an earlier run left a recovery copy of the song
// (recovery_file.h) that is newer than the song's file: open the copy, or
// keep it aside under a dated name.
#pragma once

#include <cstdint>
#include <string>

class TTablatureApp;

// The question's text: "A recovered copy of " + name + " from " + the copy's
// local date and time + " exists. Open it?".
std::string RecoveredCopyQuestion(const std::string& file, int64_t copy_time);

// For the song file (empty: the untitled song) the editor starts with: when
// its recovery copy exists and is newer than file (or file does not exist),
// asks the question. Yes loads the copy as the song, named file and modified
// (the undo history holds no saved state), and returns true. No renames the
// copy to its dated name (DatedRecoveryName) so the question does not come
// back and this run's copies cannot overwrite it; then, like no copy at all
// or a copy that cannot be read (its message is shown), returns false and the
// caller opens file as usual.
bool OfferRecoveredCopy(TTablatureApp& app, const std::string& file);
