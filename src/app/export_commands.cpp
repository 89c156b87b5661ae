// The text export, printing, MIDI and MusicXML export flows: settings and file
// dialogs, the progress box and the messages around the file layer's writers.
#include "app/export_commands.h"

#include <optional>
#include <string>

#include "app/export_settings_dialog.h"
#include "app/file_choice.h"
#include "app/tablature_app.h"
#include "document/model/editor_document.h"
#include "files/midi_export.h"
#include "files/musicxml_export.h"
#include "files/output_sink.h"
#include "files/text_export.h"
#include "framework/message_box.h"
#include "os/printer.h"

namespace {

// The printer's name in messages.
constexpr const char* kPrinterName = "PRN";

// Gets each export's result, successful or not, so what the user sees depends on the result's
// message alone.
void ShowFailure(const files::ExportResult& result) {
  ShowUserMessage(result.message);
}

// Both the start directory and the proposed name come from the document's file name:
// "/tabs/SONG.KDX" with ".TAB" opens the dialog in "/tabs/" proposing "SONG.TAB". An untitled
// document gives the working directory and "UNTITLED.TAB".
std::optional<std::string> ChooseExportFile(const std::string& file_name, const char* title,
                                            const char* wildcard, const char* extension) {
  FileChoiceRequest request;
  request.title = title;
  request.wildcard = wildcard;
  request.input_label = "~E~xport to";
  request.directory = DialogDirectoryFor(file_name);
  request.input_text = ProposedExportName(file_name, extension);
  // After a refused overwrite the dialog starts again from the document's directory and proposed
  // name, not from the path just refused.
  request.retry_from_refused = false;
  return ChooseFileToWrite(request);
}

files::ExportResult PrintText(TTablatureApp& app, const TabDocument& song,
                              const files::TExportSettings& settings) {
  platform::SpoolerStart started = platform::PrinterPipe::StartSpooler();
  // Returns before the progress box is shown, so there is nothing to hide on this path.
  if (!started.pipe) {
    // The box's second line (CR) says why.
    return files::ExportResult::Failure(std::string("Error creating file: ") + kPrinterName + "\r" +
                                        started.reason);
  }
  // The sink's two callbacks capture this reference, so started has to outlive sink; declaring it
  // first in the same scope ensures that.
  std::optional<platform::PrinterPipe>& printer = started.pipe;

  app.ShowProgress("Printing");
  files::FunctionSink sink([&printer](std::string_view bytes) { return printer->Write(bytes); },
                           [&printer] { return printer->Close(); });
  files::ExportResult result =
      files::ExportTextToSink(song, settings, true, "", sink, kPrinterName);
  app.HideProgress();
  return result;
}

}  // namespace

void ExportText(TTablatureApp& app, const EditorDocument& document, bool ToPrinter) {
  files::TExportSettings settings = files::DefaultExportSettings(ToPrinter);
  // Cancelling the settings ends the command before a file is chosen or the spooler is started.
  if (!RunExportSettingsDialog(ToPrinter, settings)) return;

  if (ToPrinter) {
    ShowFailure(PrintText(app, document, settings));
    return;
  }
  const std::optional<std::string> path =
      ChooseExportFile(document.FileName, "Export to", "*.TAB", ".TAB");
  if (!path) return;
  app.ShowProgress("Exporting");
  const files::ExportResult result = files::ExportTextFile(document, settings, *path);
  // The progress box goes away before the result is reported, so that a message box does not
  // appear while it is still up.
  app.HideProgress();
  ShowFailure(result);
}

void ExportMidi(TTablatureApp& app, const EditorDocument& document) {
  const std::optional<std::string> path =
      ChooseExportFile(document.FileName, "Export MIDI", "*.MID", ".MID");
  if (!path) return;
  app.ShowProgress("Exporting");
  const files::ExportResult result = files::ExportMidiFile(document, *path);
  app.HideProgress();
  ShowFailure(result);
}

void ExportMusicXml(TTablatureApp& app, const EditorDocument& document) {
  // The extension is added only to a name without a dot: "song" becomes "song.musicxml", while
  // "song.mxl" stays as typed.
  const std::optional<std::string> path =
      ChooseExportFile(document.FileName, "Export MusicXML", "*.musicxml", ".musicxml");
  if (!path) return;
  app.ShowProgress("Exporting");
  const files::ExportResult result = files::ExportMusicXmlFile(document, *path);
  app.HideProgress();
  ShowFailure(result);
}
