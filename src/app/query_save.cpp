// The "has been modified!" question.
#include "app/query_save.h"

#include <string>

#include "app/document_files.h"
#include "app/recovery_keeper.h"
#include "app/tablature_app.h"
#include "document/tablature_view.h"
#include "framework/message_box.h"

// Settles what happens to unsaved changes before the caller replaces the song. Any answer besides
// Yes and No counts as Cancel and leaves the recovery copy alone; No drops that copy, because the
// changes it holds are given up.
bool QuerySaveModified(TTablatureApp& app) {
  if (!app.Window->View->Modified) return false;
  const std::string& file_name = app.Window->FileName;
  const std::string name = file_name.empty() ? std::string("File") : file_name;
  const uint16_t answer =
      MessageBox(name + " has been modified!\rSave first?", mfConfirmation | mfYesNoCancel);
  if (answer == cmYes) {
    SaveDocument(app, false);
    return false;
  }
  if (answer != cmNo) return true;
  app.Recovery().DiscardCopy();
  return false;
}
