// The "has been modified!" question.
#include "app/query_save.h"

#include <string>

#include "app/document_files.h"
#include "app/recovery_keeper.h"
#include "app/tablature_app.h"
#include "document/model/editor_document.h"
#include "framework/message_box.h"

bool QuerySaveModified(TTablatureApp& app) {
  const EditorDocument& document = app.Document();
  if (!document.Modified) return false;
  const std::string& file_name = document.FileName;
  // An untitled document has no name to show, so the question reads "File has been modified!".
  const std::string name = file_name.empty() ? std::string("File") : file_name;
  const uint16_t answer =
      MessageBox(name + " has been modified!\rSave first?", mfConfirmation | mfYesNoCancel);
  if (answer == cmYes) {
    SaveDocument(app, false);
    return false;
  }
  // Whatever is neither Yes nor No counts as cancelling, so closing the box never discards
  // changes.
  if (answer != cmNo) return true;
  // The user gave up the changes, so the recovery copy that holds them goes too.
  app.Recovery().DiscardCopy();
  return false;
}
