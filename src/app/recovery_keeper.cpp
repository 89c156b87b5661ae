// The copy is written by the same safe writer as Save (a temporary file
// renamed over the old copy), from the timer's action, which runs in
// whichever loop is waiting: a dialog left open does not hold the copy back.
#include "app/recovery_keeper.h"

#include "app/recovery_file.h"
#include "app/tablature_app.h"
#include "document/tablature_view.h"
#include "os/crash_note.h"
#include "os/file_system.h"

RecoveryKeeper::RecoveryKeeper(TTablatureApp& app) : app_(app) {
  platform::SetCrashNote(kCrashNoteNoCopy);
}

uint64_t RecoveryKeeper::SongChanges() const {
  return app_.Window->View->History.Changes();
}

void RecoveryKeeper::AfterEvent() {
  if (app_.Window == nullptr || app_.Window->View == nullptr) return;
  if (!app_.Window->View->Modified) {
    RemoveCopy();
    copied_changes_ = SongChanges();
    return;
  }
  if (copied_changes_ != SongChanges() && !app_.TimerArmed(kTimerRecoveryCopy)) {
    app_.ArmTimer(kTimerRecoveryCopy, app_.Now() + kRecoveryCopyDelay, [this] { WriteCopy(); });
  }
}

void RecoveryKeeper::WriteCopy() {
  if (app_.Window == nullptr || app_.Window->View == nullptr) return;
  TTablatureView& view = *app_.Window->View;
  if (!view.Modified || copied_changes_ == SongChanges()) return;
  copied_changes_ = SongChanges();
  const RecoveryResult saved = SaveRecoveryCopy(view, app_.Window->FileName);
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
  app_.CancelTimer(kTimerRecoveryCopy);
  if (!copy_path_) return;
  platform::RemoveFile(*copy_path_);
  copy_path_.reset();
  platform::SetCrashNote(kCrashNoteNoCopy);
}
