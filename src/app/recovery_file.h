// The recovery copy of a modified song: written when the program must end at
// once (SIGTERM, SIGHUP and the other ending signals) and while the song is
// being edited, into the first of a fixed list of places that takes it;
// looked for at start, kept under a dated name or removed.
//
// A copy is the editor's own file (platform/kept_file.h): never written
// through a link or over a file Kordex did not write, as private as the song,
// and locked by the editor that keeps it, so that two editors on one song keep
// a copy each and only copies whose editor is gone are offered at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "os/kept_file.h"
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

// How many editors may keep a copy of one song in one place.
constexpr int kRecoveryCopiesPerPlace = 8;

// The names a place holds copies under, one per editor: the place itself,
// then ".recovered.2.KDX" (KORDEX-RECOVERED.2.KDX) and so on.
std::vector<std::string> RecoveryCopyNames(const std::string& place);

// An empty kept file for a recovery copy (its content starts "KDX").
platform::KeptFile NewRecoveryCopy();

// Writes doc to copy (the file this editor keeps), with the song's access
// (0600 for a song not yet on disk): where copy already is, else under the
// first free name of the first place of RecoveryFilePlaces(file_name) that
// takes it. A name held by another running editor, or by a copy older than the
// song (left by an earlier run, and stale), is passed over; a place whose name
// is held by anything Kordex did not write (a planted link, another user's
// file) is refused and the next place tried. doc's own file is left alone, and
// so is Modified (the song is still not saved under its own name).
RecoveryResult SaveRecoveryCopy(TabDocument& doc, const std::string& file_name,
                                platform::KeptFile& copy);

// The recovery copy of file_name left by an earlier run whose editor is gone:
// the newest copy in the places of RecoveryFilePlaces that no running editor
// holds.
std::optional<std::string> FindRecoveryCopy(const std::string& file_name);

// After the song's file was written (it was dated before_time then, or did
// not exist): the copies of file_name other than own (of editors still at
// work on the same song, or gone) that are newer than before_time hold
// changes the file may lack, so they are dated just after the song, to stay
// newer than it and be offered as before.
void KeepOtherCopiesNewerThanSong(const std::string& file_name, std::optional<int64_t> before_time,
                                  const platform::KeptFile& own);

// The name an old copy at path is kept under so that new copies cannot
// overwrite it: ".recovered.KDX" becomes ".recovered-YYYYMMDD-HHMMSS.KDX"
// (KORDEX-RECOVERED-YYYYMMDD-HHMMSS.KDX for an untitled song's), the time
// being local_time's (nanoseconds since 1970) in the local time zone.
std::string DatedRecoveryName(const std::string& path, int64_t local_time);
