// The Open and Save flows around the file layer: the dialogs, the progress
// box, the messages, and FileName, the title and Modified afterwards. The
// file layer reads into a separate song and writes through a temporary file,
// so a refused open or a failed save leaves the editor's document as it was.
#include "app/document_files.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/file_choice.h"
#include "app/file_names.h"
#include "app/guitar_pro_import.h"
#include "app/midi_file_import.h"
#include "app/tablature_app.h"
#include "app/text_tab_import.h"
#include "document/model/editor_document.h"
#include "files/kdx_file.h"
#include "framework/commands.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "os/paths.h"

namespace {

constexpr std::string_view kOpenListedFiles =
    "*.KDX;*.gp3;*.gp4;*.gp5;*.gpx;*.gp;*.tab;*.txt;*.mid;*.midi";

// The name to save under: FileName as it stands, or the user's choice,
// starting from the document's name, the imported text tab's name with .KDX,
// or UNTITLED.KDX.
std::optional<std::string> SavePath(const std::string& file_name, const std::string& imported_from,
                                    bool AskName) {
  if (!AskName && !file_name.empty()) return file_name;
  FileChoiceRequest request;
  request.title = "Save file as";
  request.wildcard = "*.KDX";
  request.input_label = "~S~ave file as";
  if (!file_name.empty()) {
    request.directory = DialogDirectoryFor(file_name);
    request.input_text = NameAndExt(file_name);
  } else {
    request.directory = DialogDirectoryFor(imported_from);
    request.input_text = ProposedExportName(imported_from, ".KDX");
  }
  request.retry_from_refused = true;
  return ChooseFileToWrite(request);
}

// Puts an imported song in place of the document's and shows the import's
// notices, or shows the refusal.
void InstallImport(TTablatureApp& app, const std::string& path,
                   const files::TextImportResult& imported) {
  if (!imported.imported) {
    ShowUserMessage(imported.message);
    return;
  }
  const ApplyResult applied = InstallImportedSong(app.Document(), path, imported);
  app.Window->ShowReplacedSong();
  ShowUserMessage(imported.message);
  ShowUserMessage(applied.message);
}

}  // namespace

void SaveDocument(TTablatureApp& app, bool AskName) {
  EditorDocument& document = app.Document();
  const std::optional<std::string> path =
      SavePath(document.FileName, document.ImportedFrom, AskName);
  if (!path) return;

  app.ShowProgress("Saving");
  const SaveResult saved = SaveDocumentFile(document, *path);
  app.HideProgress();
  if (!saved.saved) {
    ShowUserMessage(saved.message);
    return;
  }
  document.History.MarkSaved(document);
  document.FileName = *path;
  document.ImportedFrom.clear();
  app.Window->UpdateTitle();
}

void OpenDocument(TTablatureApp& app) {
  // The list shows the songs and the files Kordex imports, in any case.
  const TFileDialogResult chosen =
      RunFileDialog("*.KDX", "Open file", "File ~n~ame", fdOpenButton, kFileHistoryId,
                    DialogDirectoryFor(app.Document().FileName), "*.KDX", kOpenListedFiles);
  if (chosen.command == cmCancel || chosen.path.empty()) return;
  OpenDocumentAt(app, chosen.path, TextTabs::kAsk);
}

void OpenDocumentAt(TTablatureApp& app, const std::string& path, TextTabs text_tabs) {
  // A MIDI file is known by its magic and imported without a question.
  if (FileLooksLikeMidi(path)) {
    app.ShowProgress("Loading");
    const files::TextImportResult imported = ImportMidiFile(path);
    app.HideProgress();
    InstallImport(app, path, imported);
    return;
  }
  EditorDocument& document = app.Document();
  app.ShowProgress("Loading");
  const LoadResult loaded = LoadDocumentFile(document, path);
  if (loaded.status == OpenStatus::Opened) {
    // A .KDX file is the saved state; a song that arrives modified stays so.
    document.History.Reset(document, !document.Modified);
    document.FileName = path;
    document.ImportedFrom.clear();
    app.Window->ShowReplacedSong();
  }
  app.HideProgress();
  if (loaded.status == OpenStatus::Unrecognized && FileLooksLikeGuitarPro(path)) {
    // Its version text is certain: imported without asking.
    app.ShowProgress("Loading");
    const files::GuitarProImportResult imported = ImportGuitarProFile(path);
    app.HideProgress();
    if (!imported.import.imported) {
      ShowUserMessage(imported.import.message);
      return;
    }
    const ApplyResult applied = InstallImportedSong(document, path, imported.import);
    for (int track = 1; track <= MaxTracks; ++track) {
      document.Capo[track] = std::min(imported.capo[track], kMaxCapo);
    }
    app.Window->ShowReplacedSong();
    ShowUserMessage(imported.import.message);
    ShowUserMessage(applied.message);
    return;
  }
  if (loaded.status == OpenStatus::Unrecognized && FileLooksLikeTextTab(path)) {
    if (text_tabs == TextTabs::kAsk &&
        MessageBox(NameAndExt(path) + " is a text tab. Import it?",
                   mfConfirmation | mfYesButton | mfNoButton) != cmYes) {
      return;
    }
    app.ShowProgress("Loading");
    const files::TextImportResult imported = ImportTextTabFile(path);
    app.HideProgress();
    InstallImport(app, path, imported);
    return;
  }
  ShowUserMessage(loaded.message);
}

void OpenStartFile(TTablatureApp& app, const std::string& path) {
  const std::string full = platform::ExpandPath(path, "");
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(full, error))) {
    if (!error || error == std::errc::no_such_file_or_directory) {
      // A new song: F2 writes it under this name without asking.
      app.Document().FileName = full;
      app.Document().ImportedFrom.clear();
      app.Window->UpdateTitle();
      return;
    }
  }
  OpenDocumentAt(app, full, TextTabs::kImport);
}
