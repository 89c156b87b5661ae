// Keeping a modified song when the program must end at once (SIGTERM, SIGHUP
// and the other ending signals): it is written to a recovery file, in the
// first of a fixed list of places that takes it.
#pragma once

#include <string>
#include <vector>

#include "document/model/tab_document.h"
#include "platform/user_message.h"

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
// Away from the song the name is the song's own name + ".recovered.KDX", or
// KORDEX-RECOVERED.KDX for an untitled song. Places whose directory is not
// known are left out. Every use of the recovery copy takes its order from here.
std::vector<std::string> RecoveryFilePlaces(const std::string& file_name);

// The first of RecoveryFilePlaces(file_name).
std::string RecoveryFilePath(const std::string& file_name);

// Writes doc to the first place of RecoveryFilePlaces(file_name) that takes
// it; doc's own file is left alone, and so is Modified (the song is still not
// saved under its own name).
RecoveryResult SaveRecoveryCopy(TabDocument& doc, const std::string& file_name);
