// The periodic recovery copy of the song being edited. While the song is
// modified, its copy (recovery_file.h) is rewritten at most 30 seconds after
// each change, so that a crash, a kill -9 or a power cut loses no more than
// that; once the song is no longer modified (saved, undone back to the saved
// state, replaced after "Save first?" was answered No) the copy this run
// wrote is removed. Also keeps the crash note (platform/crash_note.h) saying
// where the latest copy is.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/recovery_file.h"
#include "framework/timer_set.h"

struct EditorDocument;
class TProgram;

// The application's timer for the next copy.
constexpr TTimerId kTimerRecoveryCopy = kFirstAppTimer + 8;
// How long after a change its copy is written at the latest.
constexpr std::chrono::seconds kRecoveryCopyDelay{30};

// For tests of the built editor only: KORDEX_TEST_RECOVERY_DELAY_MS, when it
// holds a number of milliseconds (1 to 30000), shortens the delay, so that a
// test need not wait 30 s on the wall clock. Else kRecoveryCopyDelay.
std::chrono::milliseconds RecoveryCopyDelay();

// The crash notes: where the copy is, or that there is none.
inline constexpr const char* kCrashNoteNoCopy =
    "Kordex crashed; no recovery copy of the song has been written yet.";
inline constexpr const char* kCrashNoteCopyAt = "Kordex crashed; the last recovery copy is ";

class RecoveryKeeper {
 public:
  // Keeps document's copy on loop's timer. Sets the crash note to "no copy
  // yet". Both must outlive the keeper.
  RecoveryKeeper(TProgram& loop, EditorDocument& document);
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

  // After each event the application handled: a change since the last copy
  // arms the timer (unless it is armed already, so steady typing cannot put
  // the copy off); a song no longer modified has its copy removed.
  void AfterEvent();

  // Writes the copy now when the song is modified and changed since the last
  // copy (the timer's action).
  void WriteCopy();

  // Writes the copy of the modified song now, as the program must end: into
  // this run's copy where there is one.
  RecoveryResult WriteLastCopy();

  // The song was modified and its changes are being thrown away (No to
  // "Save first?"): the copy goes, and should the song stay after all, the
  // next event arms the timer again.
  void DiscardCopy();

  // The song now in the editor came from the recovery copy at path: that is
  // this run's copy, and it holds the song as it stands.
  void AdoptCopy(const std::string& path);

  // Where this run's latest copy is, if it has written one.
  std::optional<std::string> CopyPath() const;

 private:
  void RemoveCopy();
  uint64_t SongChanges() const;
  // Notes the song file's time; when the file was written since it was last
  // noted, keeps the copies of other editors newer than it.
  void NoteSongFile();

  TProgram& loop_;
  EditorDocument& document_;
  std::chrono::milliseconds delay_ = RecoveryCopyDelay();
  platform::KeptFile copy_ = NewRecoveryCopy();  // locked while this run keeps it
  std::optional<uint64_t> copied_changes_;       // the song's change count at the last copy
  std::string song_file_;                        // the song file whose time is noted
  std::optional<int64_t> song_file_time_;        // nothing: no such file
};
