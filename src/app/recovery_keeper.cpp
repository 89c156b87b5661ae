// The copy is written as the editor's own file (recovery_file.h: a fresh file
// renamed over the old copy, locked while this run keeps it), from the timer's
// action, which runs in whichever loop is waiting: a dialog left open does not
// hold the copy back.
#include "app/recovery_keeper.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "app/recovery_file.h"
#include "document/model/editor_document.h"
#include "framework/program.h"
#include "os/crash_note.h"
#include "os/file_system.h"

std::chrono::milliseconds RecoveryCopyDelay() {
  const char* text = std::getenv("KORDEX_TEST_RECOVERY_DELAY_MS");
  if (text == nullptr) return kRecoveryCopyDelay;
  int64_t ms = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, ms);
  if (error != std::errc() || stop != end || ms < 1 || ms > 30000) return kRecoveryCopyDelay;
  return std::chrono::milliseconds(ms);
}

RecoveryKeeper::RecoveryKeeper(TProgram& loop, EditorDocument& document)
    : loop_(loop), document_(document) {
  platform::SetCrashNote(kCrashNoteNoCopy);
}

std::optional<std::string> RecoveryKeeper::CopyPath() const {
  if (copy_.Path().empty()) return std::nullopt;
  return copy_.Path();
}

uint64_t RecoveryKeeper::SongChanges() const {
  return document_.History.Changes();
}

void RecoveryKeeper::AfterEvent() {
  NoteSongFile();
  if (!document_.Modified) {
    RemoveCopy();
    copied_changes_ = SongChanges();
    return;
  }
  if (copied_changes_ != SongChanges() && !loop_.TimerArmed(kTimerRecoveryCopy)) {
    loop_.ArmTimer(kTimerRecoveryCopy, loop_.Now() + delay_, [this] { WriteCopy(); });
  }
}

void RecoveryKeeper::NoteSongFile() {
  const std::string& file = document_.FileName;
  const std::optional<int64_t> time =
      file.empty() ? std::nullopt : platform::FileModifiedTime(file);
  if (file == song_file_ && time && time != song_file_time_) {
    KeepOtherCopiesNewerThanSong(file, song_file_time_, copy_);
  }
  song_file_ = file;
  song_file_time_ = time;
}

void RecoveryKeeper::WriteCopy() {
  if (!document_.Modified || copied_changes_ == SongChanges()) return;
  copied_changes_ = SongChanges();
  const RecoveryResult saved = SaveRecoveryCopy(document_, document_.FileName, copy_);
  if (!saved.saved) return;  // the old copy, if any, stays the latest
  platform::SetCrashNote(std::string(kCrashNoteCopyAt) + saved.path + ".");
}

RecoveryResult RecoveryKeeper::WriteLastCopy() {
  return SaveRecoveryCopy(document_, document_.FileName, copy_);
}

void RecoveryKeeper::DiscardCopy() {
  RemoveCopy();
  copied_changes_.reset();
}

void RecoveryKeeper::AdoptCopy(const std::string& path) {
  copied_changes_ = SongChanges();
  if (!copy_.Adopt(path).Ok())
    return;  // another editor took it meanwhile: a copy of our own follows
  platform::SetCrashNote(std::string(kCrashNoteCopyAt) + path + ".");
}

void RecoveryKeeper::RemoveCopy() {
  loop_.CancelTimer(kTimerRecoveryCopy);
  if (copy_.Path().empty()) return;
  copy_.Remove();
  platform::SetCrashNote(kCrashNoteNoCopy);
}
