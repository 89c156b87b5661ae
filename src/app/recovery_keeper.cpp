// The copy is written by the same safe writer as Save (a temporary file
// renamed over the old copy), from the timer's action, which runs in
// whichever loop is waiting: a dialog left open does not hold the copy back.
#include "app/recovery_keeper.h"

#include "app/recovery_file.h"
#include "document/model/editor_document.h"
#include "framework/program.h"
#include "os/crash_note.h"
#include "os/file_system.h"

RecoveryKeeper::RecoveryKeeper(TProgram& loop, EditorDocument& document)
    : loop_(loop), document_(document) {
  platform::SetCrashNote(kCrashNoteNoCopy);
}

uint64_t RecoveryKeeper::SongChanges() const {
  return document_.History.Changes();
}

void RecoveryKeeper::AfterEvent() {
  if (!document_.Modified) {
    RemoveCopy();
    copied_changes_ = SongChanges();
    return;
  }
  if (copied_changes_ != SongChanges() && !loop_.TimerArmed(kTimerRecoveryCopy)) {
    loop_.ArmTimer(kTimerRecoveryCopy, loop_.Now() + kRecoveryCopyDelay, [this] { WriteCopy(); });
  }
}

void RecoveryKeeper::WriteCopy() {
  if (!document_.Modified || copied_changes_ == SongChanges()) return;
  copied_changes_ = SongChanges();
  const RecoveryResult saved = SaveRecoveryCopy(document_, document_.FileName);
  if (!saved.saved) return;  // the old copy, if any, stays the latest
  if (copy_path_ && *copy_path_ != saved.path) platform::RemoveFile(*copy_path_);
  copy_path_ = saved.path;
  platform::SetCrashNote(std::string(kCrashNoteCopyAt) + saved.path + ".");
}

void RecoveryKeeper::DiscardCopy() {
  RemoveCopy();
  copied_changes_.reset();
}

void RecoveryKeeper::AdoptCopy(const std::string& path) {
  copy_path_ = path;
  copied_changes_ = SongChanges();
  platform::SetCrashNote(std::string(kCrashNoteCopyAt) + path + ".");
}

void RecoveryKeeper::RemoveCopy() {
  loop_.CancelTimer(kTimerRecoveryCopy);
  if (!copy_path_) return;
  platform::RemoveFile(*copy_path_);
  copy_path_.reset();
  platform::SetCrashNote(kCrashNoteNoCopy);
}
