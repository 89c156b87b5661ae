// The recovery copy of a modified song: written when the program must end at
// once (SIGTERM, SIGHUP and the other ending signals) and while the song is
// being edited, into the first of a fixed list of places that takes it;
// looked for at start, kept under a dated name or removed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "os/user_message.h"

struct TabDocument;

struct RecoveryResult {
  bool saved = false;
  std::string path;               // where the song went (or, failing, the first place tried)
  platform::UserMessage message;  // why it could not be written anywhere
};

// The places for the recovery file of a document whose file is file_name, in
// the order they are tried:
//  1. beside the song: file_name + ".recovered.KDX" (titled songs only);
//  2. the configuration directory;
//  3. $XDG_STATE_HOME/kordex/, or ~/.local/state/kordex/;
//  4. a private directory under /tmp.
// Away from the song the name is derived from the song's full path (its name,
// a mark of the whole path, ".recovered.KDX"), so that songs of the same name
// in different directories keep apart; an untitled song's is
// KORDEX-RECOVERED.KDX. Places whose directory is not known are left out.
// Every use of the recovery copy takes its order from here.
std::vector<std::string> RecoveryFilePlaces(const std::string& file_name);

// The first of RecoveryFilePlaces(file_name).
std::string RecoveryFilePath(const std::string& file_name);

// Writes doc to the first place of RecoveryFilePlaces(file_name) that takes
// it; doc's own file is left alone, and so is Modified (the song is still not
// saved under its own name).
RecoveryResult SaveRecoveryCopy(TabDocument& doc, const std::string& file_name);

// The recovery copy of file_name left by an earlier run: the first place of
// RecoveryFilePlaces that holds a file.
std::optional<std::string> FindRecoveryCopy(const std::string& file_name);

// The name an old copy at path is kept under so that new copies cannot
// overwrite it: ".recovered.KDX" becomes ".recovered-YYYYMMDD-HHMMSS.KDX"
// (KORDEX-RECOVERED-YYYYMMDD-HHMMSS.KDX for an untitled song's), the time
// being local_time's (nanoseconds since 1970) in the local time zone.
std::string DatedRecoveryName(const std::string& path, int64_t local_time);
