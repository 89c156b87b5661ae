// The Open and Save flows around the file layer: the dialogs, the progress
// box, the messages, and FileName, the title and Modified afterwards. The
// file layer reads into a separate song and writes through a temporary file,
// so a refused open or a failed save leaves the editor's document as it was.
#include "app/document_files.h"

#include <optional>
#include <string>

#include "app/file_choice.h"
#include "app/file_names.h"
#include "app/tablature_app.h"
#include "document/tablature_view.h"
#include "files/kdx_file.h"
#include "framework/commands.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"

namespace {

// The name to save under: FileName as it stands, or the user's choice.
std::optional<std::string> SavePath(const std::string& file_name, bool AskName) {
  if (!AskName && !file_name.empty()) return file_name;
  FileChoiceRequest request;
  request.title = "Save file as";
  request.wildcard = "*.KDX";
  request.input_label = "~S~ave file as";
  request.directory = DialogDirectoryFor(file_name);
  request.input_text = file_name.empty() ? std::string("UNTITLED.KDX") : NameAndExt(file_name);
  request.retry_from_refused = true;
  return ChooseFileToWrite(request);
}

}  // namespace

void SaveDocument(TTablatureApp& app, bool AskName) {
  TTablatureWindow& window = *app.Window;
  const std::optional<std::string> path = SavePath(window.FileName, AskName);
  if (!path) return;

  app.ShowProgress("Saving");
  const SaveResult saved = SaveDocumentFile(*window.View, *path);
  app.HideProgress();
  if (!saved.saved) {
    ShowUserMessage(saved.message);
    return;
  }
  window.View->History.MarkSaved(*window.View);
  window.FileName = *path;
  window.UpdateTitle();
}

void OpenDocument(TTablatureApp& app) {
  TTablatureWindow& window = *app.Window;
  const TFileDialogResult chosen =
      RunFileDialog("*.KDX", "Open file", "File ~n~ame", fdOpenButton, kFileHistoryId,
                    DialogDirectoryFor(window.FileName), "*.KDX");
  if (chosen.command == cmCancel || chosen.path.empty()) return;
  OpenDocumentAt(app, chosen.path);
}

void OpenDocumentAt(TTablatureApp& app, const std::string& path) {
  TTablatureWindow& window = *app.Window;
  app.ShowProgress("Loading");
  const LoadResult loaded = LoadDocumentFile(*window.View, path);
  if (loaded.status == OpenStatus::Opened) {
    // A .KDX file is the saved state; a song that arrives modified stays so.
    window.View->History.Reset(*window.View, !window.View->Modified);
    window.FileName = path;
    window.UpdateTitle();
    window.View->Redraw();
  }
  app.HideProgress();
  ShowUserMessage(loaded.message);
}
