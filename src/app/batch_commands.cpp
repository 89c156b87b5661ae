// Loading, exporting, importing and saving without a screen.
#include "app/batch_commands.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <ostream>

#include "app/file_choice.h"
#include "app/fret_move_report.h"
#include "app/guitar_pro_import.h"
#include "app/render_wav_command.h"
#include "app/text_tab_import.h"
#include "document/model/transpose.h"
#include "files/kdx_file.h"
#include "files/midi_export.h"
#include "files/musicxml_export.h"
#include "files/text_export.h"
#include "os/batch_signals.h"

namespace {

// Only the three exporters compare line.output with this; the importers and TransposeSong hand
// line.output to SaveDocumentFile as it stands.
constexpr std::string_view kStandardOutput = "-";

// An empty message prints nothing, not even a newline, so callers pass on the message of each
// result without testing it first.
void Say(std::ostream& err, const platform::UserMessage& message) {
  if (!message.Empty()) err << message.AsLines() << "\n";
}

// Zero from Caught() means that no signal has come. The commands ask this between their steps,
// after reading and before writing, so a stop request takes effect before the output file is
// touched.
bool StopAsked() {
  return platform::BatchSignals::Caught() != 0;
}

// Loads the song as the editor's Open does; false (the refusal said) when it
// is not opened, or when a signal asked to stop meanwhile (nothing is written
// then).
bool LoadSong(TabDocument& doc, const std::string& path, std::ostream& err) {
  InitFreshDocument(doc);
  const LoadResult loaded = LoadDocumentFile(doc, path);
  // Said before the status is looked at, so the notices of a song that did open reach err as well
  // as the refusals.
  Say(err, loaded.message);
  return loaded.status == OpenStatus::Opened && !StopAsked();
}

// The message goes out on success too, since an export that worked may still carry a notice; the
// exit status comes from Ok() alone.
int Finish(const files::ExportResult& result, std::ostream& err) {
  Say(err, result.message);
  return result.Ok() ? kExitDone : kExitFailed;
}

int WriteToStandardOutput(const std::vector<uint8_t>& bytes, std::ostream& out, std::ostream& err) {
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // The write may only have filled the stream's buffer. Without the flush before the test, a full
  // disk or a closed pipe could go unnoticed and the command would report success.
  out.flush();
  if (out) return kExitDone;
  err << "Error writing to standard output.\n";
  return kExitFailed;
}

int ExportText(const CommandLine& line, std::ostream& out, std::ostream& err) {
  TabDocument doc;
  if (!LoadSong(doc, line.input, err)) return kExitFailed;
  // This can only be tested once the song is loaded, as TrackCount comes from it. In a song of 2
  // tracks, 3 is refused here and 2 passes; 0 passes as well and leaves CurTrack as the load set
  // it.
  if (line.track > doc.TrackCount) {
    err << "Track " << line.track << " does not exist: " << line.input << " has " << doc.TrackCount
        << (doc.TrackCount == 1 ? " track.\n" : " tracks.\n");
    return kExitFailed;
  }
  if (line.track > 0) doc.CurTrack = static_cast<int16_t>(line.track);
  if (line.output != kStandardOutput) {
    return Finish(files::ExportTextFile(doc, line.text_settings, line.output), err);
  }
  // The head names the file the editor would propose for a song without title.
  files::MemorySink text;
  // Rendered whole into memory first, so the text leaves through the same checked write as the
  // other exports.
  files::RenderTextTablature(doc, line.text_settings, false, ProposedExportName(line.input, ".TAB"),
                             text);
  return WriteToStandardOutput(text.Bytes(), out, err);
}

int ExportMidi(const CommandLine& line, std::ostream& out, std::ostream& err) {
  TabDocument doc;
  if (!LoadSong(doc, line.input, err)) return kExitFailed;
  if (line.output != kStandardOutput) {
    return Finish(files::ExportMidiFile(doc, line.output), err);
  }
  return WriteToStandardOutput(files::RenderMidi(doc), out, err);
}

// To standard output the plain score: "-" names no compressed file.
int ExportMusicXml(const CommandLine& line, std::ostream& out, std::ostream& err) {
  TabDocument doc;
  if (!LoadSong(doc, line.input, err)) return kExitFailed;
  if (line.output != kStandardOutput) {
    return Finish(files::ExportMusicXmlFile(doc, line.output), err);
  }
  return WriteToStandardOutput(files::RenderMusicXmlFile(doc, false), out, err);
}

int ImportText(const CommandLine& line, std::ostream& err) {
  const files::TextImportResult imported = ImportTextTabFile(line.input);
  Say(err, imported.message);
  // The message is already out, so a refusal needs no further words. A signal caught while the
  // file was read also ends the command here, before a document is built or saved.
  if (!imported.imported || StopAsked()) return kExitFailed;
  TabDocument doc;
  InitFreshDocument(doc);
  Say(err, ApplyLoadedSong(doc, imported.song).message);
  const SaveResult saved = SaveDocumentFile(doc, line.output);
  Say(err, saved.message);
  return saved.saved ? kExitDone : kExitFailed;
}

// Every track, every column, as the editor's Transpose over the whole song.
int TransposeSong(const CommandLine& line, std::ostream& err) {
  TabDocument doc;
  if (!LoadSong(doc, line.input, err)) return kExitFailed;
  const TransposeWay way = line.playable ? TransposeWay::kKeepPlayable : TransposeWay::kKeepStrings;
  Say(err, FretMoveReport(Transpose(doc, TransposeSpan{}, line.transpose, way)));
  // LoadSong looked for a signal after reading; this second look covers the transposing, so a stop
  // request still leaves line.output as it was.
  if (StopAsked()) return kExitFailed;
  const SaveResult saved = SaveDocumentFile(doc, line.output);
  Say(err, saved.message);
  return saved.saved ? kExitDone : kExitFailed;
}

RenderWavRequest RenderRequestOf(const CommandLine& line) {
  RenderWavRequest request;
  request.song_path = line.input;
  request.wav_path = line.output;
  request.card = line.card;
  request.practice = line.practice;
  request.loop_from_bar = line.loop_from_bar;
  request.loop_to_bar = line.loop_to_bar;
  // Has to follow the copy of line.practice, which would overwrite it. A count given on the
  // command line is kept; without one the rendering gets kDefaultRenderPasses instead of what the
  // practice settings hold.
  if (!line.passes_given) request.practice.loop.passes = kDefaultRenderPasses;
  return request;
}

// A Guitar Pro file by its version text, anything else as text tab.
int Import(const CommandLine& line, std::ostream& err) {
  if (!FileLooksLikeGuitarPro(line.input)) {
    // Track numbers mean nothing to the text tab reader, so the option is refused with a reason
    // rather than silently ignored.
    if (!line.import_tracks.empty()) {
      err << "--tracks is for Guitar Pro files: " << line.input << " is not one.\n";
      return kExitFailed;
    }
    return ImportText(line, err);
  }
  const files::GuitarProImportResult imported = ImportGuitarProFile(line.input, line.import_tracks);
  Say(err, imported.import.message);
  if (!imported.import.imported || StopAsked()) return kExitFailed;
  TabDocument doc;
  InitFreshDocument(doc);
  Say(err, ApplyLoadedSong(doc, imported.import.song).message);
  // The capos come beside the song in the import result, so they are put in after ApplyLoadedSong.
  // Tracks count from 1, and the loop covers all MaxTracks, not just those in use. A capo above
  // kMaxCapo is cut to it: with a limit of 12, 14 becomes 12.
  for (int track = 1; track <= MaxTracks; ++track) {
    doc.Capo[track] = std::min(imported.capo[track], kMaxCapo);
  }
  const SaveResult saved = SaveDocumentFile(doc, line.output);
  Say(err, saved.message);
  return saved.saved ? kExitDone : kExitFailed;
}

int RunAction(const CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.action) {
    case CommandAction::kExportText:
      return ExportText(line, out, err);
    case CommandAction::kExportMidi:
      return ExportMidi(line, out, err);
    case CommandAction::kExportMusicXml:
      return ExportMusicXml(line, out, err);
    case CommandAction::kImportText:
      return ImportText(line, err);
    case CommandAction::kImport:
      return Import(line, err);
    case CommandAction::kRenderWav:
      return RunRenderWav(RenderRequestOf(line), err);
    case CommandAction::kTranspose:
      return TransposeSong(line, err);
    // An action that is no batch command writes nothing and gives the usage status.
    default:
      return kExitUsage;
  }
}

}  // namespace

int RunBatchCommand(const CommandLine& line, std::ostream& out, std::ostream& err) {
  // Made before the action starts and alive until the function returns, so a signal is noted from
  // the first read of the song to the final report.
  const platform::BatchSignals signals;
  const int status = RunAction(line, out, err);
  const int signal = platform::BatchSignals::Caught();
  // The rendering stops and says so itself, in the middle of its frames.
  if (signal == 0 || status > kExitUsage) return status;
  // Reached also when the signal came too late to stop the work; status == kExitDone tells the
  // report that the output was finished. The exit status is then 128 plus the signal, so SIGINT
  // (2) gives 130 either way.
  return ReportInterruption(signal, line.output, status == kExitDone, err);
}
