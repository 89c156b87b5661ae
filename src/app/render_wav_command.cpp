// The --render-wav command: the song file with the editor's
// messages, the renderer and the WAV file.
#include "app/render_wav_command.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <cerrno>
#include <ostream>

#include "audio/wav_writer.h"
#include "files/kdx_file.h"
#include "os/batch_signals.h"
#include "os/file_replace.h"

namespace {

// Renders a song file to a WAV, in a file or on standard output, and turns each outcome into a
// message and an exit status. RunRenderWav loads the song, turns bars into columns and picks
// RenderToFile or RenderToStream; both hand RenderInto a content to fill and a RenderRun that
// carries the render's outcome back to them. Afterwards a stopping signal is looked at first, then
// write errors, then the render's own messages, because an earlier cause can make the later ones
// look failed too.
constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr char kStandardOutput[] = "-";

// What the render produced, for the messages after it.
struct RenderRun {
  sound::RenderResult rendered;
  int stopped_by = 0;  // the signal that stopped it, else 0
};

// Renders doc into content as a WAV, asking stop between chunks of frames.
bool RenderInto(platform::ReplacementContent& content, platform::WavLayout layout, TabDocument& doc,
                const RenderWavRequest& request, const sound::RenderLimits& limits,
                const StopRequest& stop, RenderRun& run) {
  platform::WavWriter wav(content, layout);
  run.rendered = sound::RenderSong(
      doc, request.card,
      [&](const int16_t* samples, size_t frames) {
        // Asked before the chunk is appended, so a chunk that meets a signal is not written. The
        // signal is kept in run because the false answer alone does not tell it from a failed
        // write.
        run.stopped_by = stop();
        return run.stopped_by == 0 && wav.Append(samples, frames);
      },
      sound::PlaybackOptions{.SendProgramChanges = true, .PlayMutedStrings = true}, limits, {},
      request.practice);
  // The WAV is finished only after a whole render.
  return run.rendered.rendered && wav.Finish();
}

int ReportWriteFailure(const char* what, const std::string& path,
                       const platform::FileResult& written, std::ostream& err) {
  err << what << path << "\n" << written.Reason() << "\n";
  return kExitFailed;
}

// The render's own messages once the frames are written.
int ReportRender(const RenderRun& run, const sound::RenderLimits& limits, std::ostream& err) {
  if (!run.rendered.rendered) {
    err << run.rendered.error << "\n";
    return kExitFailed;
  }
  // A render that was cut off still counts as written: it gets a warning and exit status 0.
  if (run.rendered.cut_off) {
    err << "A section repeats for ever: the rendering stopped after "
        << limits.longest / sound::kNsPerSecond / 60 << " minutes.\n";
  }
  return kExitWritten;
}

// The WAV replaces an old file only once it is whole: the render runs while
// the file is written.
int RenderToFile(TabDocument& doc, const RenderWavRequest& request,
                 const sound::RenderLimits& limits, const StopRequest& stop, std::ostream& err) {
  bool started = false;
  RenderRun run;
  const platform::FileResult written =
      platform::ReplaceFileWith(request.wav_path, [&](platform::ReplacementContent& content) {
        started = true;
        return RenderInto(content, platform::WavLayout::kSized, doc, request, limits, stop, run);
      });
  if (run.stopped_by != 0) return ReportInterruption(run.stopped_by, request.wav_path, false, err);
  // started tells a file that could not be created from one that failed while being filled.
  if (!started) return ReportWriteFailure("Error creating file: ", request.wav_path, written, err);
  // ECANCELED is passed on to ReportRender, which has the render's own error to tell.
  if (!written.Ok() && written.error != ECANCELED) {
    return ReportWriteFailure("Error writing file: ", request.wav_path, written, err);
  }
  return ReportRender(run, limits, err);
}

// A stream cannot go back to fill in the sizes, so the header is written
// with its sizes at their maximum.
int RenderToStream(TabDocument& doc, const RenderWavRequest& request,
                   const sound::RenderLimits& limits, const StopRequest& stop, std::ostream& err) {
  platform::ReplacementContent content(request.standard_output);
  RenderRun run;
  // The returned value is not needed: run and content.error() tell between them what went wrong.
  RenderInto(content, platform::WavLayout::kStreamed, doc, request, limits, stop, run);
  if (run.stopped_by != 0) return ReportInterruption(run.stopped_by, kStandardOutput, false, err);
  if (content.error() != 0) {
    err << "Error writing to standard output.\n"
        << platform::FileResult{content.error()}.Reason() << "\n";
    return kExitFailed;
  }
  return ReportRender(run, limits, err);
}

}  // namespace

int RunRenderWav(const RenderWavRequest& request, std::ostream& err, sound::RenderLimits limits,
                 const StopRequest& stop) {
  // An empty std::function throws when called, so a missing stop is replaced here.
  const StopRequest asked = stop ? stop : [] { return platform::BatchSignals::Caught(); };
  TabDocument doc;
  InitFreshDocument(doc);
  const LoadResult loaded = LoadDocumentFile(doc, request.song_path);
  if (loaded.status != OpenStatus::Opened) {
    err << loaded.message.AsLines() << "\n";
    return kExitFailed;
  }
  // A song can open and still bring a message; it is shown and the render goes on.
  if (!loaded.message.Empty()) err << loaded.message.AsLines() << "\n";
  RenderWavRequest played = request;
  if (request.loop_from_bar > 0) {
    played.practice.loop =
        LoopOfBars(doc, request.loop_from_bar, request.loop_to_bar, request.practice.loop.passes);
    if (!played.practice.loop.Active()) {
      err << "The song has no bar " << request.loop_from_bar << ".\n";
      return kExitFailed;
    }
  }
  // A signal caught while loading ends the command before the output is opened.
  if (const int signal = asked(); signal != 0) {
    return ReportInterruption(signal, request.wav_path, false, err);
  }
  if (played.wav_path == kStandardOutput) return RenderToStream(doc, played, limits, asked, err);
  return RenderToFile(doc, played, limits, asked, err);
}

sound::LoopRange LoopOfBars(const TabDocument& doc, int from, int to, int passes) {
  int bar = 1;
  int first = 0;
  for (int column = 1; column <= ColumnLimit; ++column) {
    if (bar == from && first == 0) first = column;
    // The last column closes a bar even without a bar line. With bars ending at columns 16 and 32,
    // from 2 and to 2 set first at 17 and return 17 to 32; a to below from is taken as from.
    if (EndsBar(doc.ColumnFlags[column]) || column == ColumnLimit) {
      if (bar == std::max(from, to) && first != 0) return {first, column, passes};
      ++bar;
    }
  }
  return {};
}

int ReportInterruption(int signal, const std::string& output, bool written, std::ostream& err) {
  err << "Interrupted by " << platform::SignalName(signal);
  if (output == kStandardOutput) {
    err << (written ? " after the output was written." : ": the output is incomplete.") << "\n";
  } else {
    // For out.wav with written false, the line ends ": out.wav was not written."
    err << (written ? " after " + output + " was written." : ": " + output + " was not written.")
        << "\n";
  }
  return platform::ExitStatusForSignal(signal);
}
