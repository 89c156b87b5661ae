// The copy is looked for in the places the writer uses, in the same order.
#include "app/recovered_copy_offer.h"

#include <ctime>

#include "app/file_names.h"
#include "app/recovery_file.h"
#include "app/recovery_keeper.h"
#include "app/tablature_app.h"
#include "document/model/editor_document.h"
#include "files/kdx_file.h"
#include "framework/message_box.h"
#include "os/file_replace.h"
#include "os/file_system.h"

// copy_time is in nanoseconds since the epoch, and the division drops the fraction of a second.
// The formatted date takes 19 characters, well within the buffer.
std::string RecoveredCopyQuestion(const std::string& file, int64_t copy_time) {
  const std::time_t seconds = static_cast<std::time_t>(copy_time / 1000000000);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &parts);
  const std::string name = file.empty() ? std::string("the untitled song") : NameAndExt(file);
  return "A recovered copy of " + name + " from " + when + " exists. Open it?";
}

bool OfferRecoveredCopy(TTablatureApp& app, const std::string& file) {
  const std::optional<std::string> copy = FindRecoveryCopy(file);
  if (!copy) return false;
  // A copy whose time cannot be read is treated like no copy, since it could not be compared or
  // dated.
  const std::optional<int64_t> copy_time = platform::FileModifiedTime(*copy);
  if (!copy_time) return false;
  if (!file.empty()) {
    const std::optional<int64_t> file_time = platform::FileModifiedTime(file);
    // Equal times count as the file being up to date, so the question needs a strictly newer copy.
    // A file without a readable time does not prevent it.
    if (file_time && *file_time >= *copy_time) return false;
  }
  const uint16_t answer = MessageBox(RecoveredCopyQuestion(file, *copy_time),
                                     mfConfirmation | mfYesButton | mfNoButton);
  // Any answer but Yes keeps the copy aside, so leaving the box without choosing loses nothing.
  if (answer != cmYes) {
    const platform::FileResult renamed =
        platform::RenameFile(*copy, DatedRecoveryName(*copy, *copy_time));
    if (!renamed.Ok()) {
      ShowUserMessage(platform::UserMessage::Error("The recovered copy could not be kept as " +
                                                   DatedRecoveryName(*copy, *copy_time) + ": " +
                                                   renamed.Reason()));
    }
    return false;
  }
  EditorDocument& document = app.Document();
  app.ShowProgress("Loading");
  const LoadResult loaded = LoadDocumentFile(document, *copy);
  // The progress box goes before either message below is shown.
  app.HideProgress();
  if (loaded.status != OpenStatus::Opened) {
    ShowUserMessage(loaded.message);
    return false;
  }
  // The song now differs from its file on disk, so it counts as modified and QuerySaveModified
  // will ask before it is replaced.
  document.Modified = true;
  document.History.Reset(document, false);
  // The document was loaded from the copy's path, so it gets the song's own name here, before the
  // window shows it. An empty file leaves it untitled.
  document.FileName = file;
  app.Window->ShowReplacedSong();
  app.Recovery().AdoptCopy(*copy);
  ShowUserMessage(loaded.message);
  return true;
}
