// The --render-wav command: the song file with the editor's
// messages, the renderer and the WAV file.
#include "app/render_wav_command.h"

#include <cerrno>
#include <ostream>

#include "audio/wav_writer.h"
#include "files/kdx_file.h"
#include "os/file_replace.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;

}  // namespace

int RunRenderWav(const RenderWavRequest& request, std::ostream& err, sound::RenderLimits limits) {
  TabDocument doc;
  InitFreshDocument(doc);
  const LoadResult loaded = LoadDocumentFile(doc, request.song_path);
  if (loaded.status != OpenStatus::Opened) {
    err << loaded.message.AsLines() << "\n";
    return kExitFailed;
  }
  if (!loaded.message.Empty()) err << loaded.message.AsLines() << "\n";

  // The WAV replaces an old file only once it is whole: the render runs
  // while the file is written.
  bool started = false;
  sound::RenderResult rendered;
  const platform::FileResult written =
      platform::ReplaceFileWith(request.wav_path, [&](platform::ReplacementContent& content) {
        started = true;
        platform::WavWriter wav(content);
        rendered = sound::RenderSong(
            doc, request.card,
            [&wav](const int16_t* samples, size_t frames) { return wav.Append(samples, frames); },
            sound::PlaybackOptions{.SendProgramChanges = true, .PlayMutedStrings = true}, limits);
        return rendered.rendered && wav.Finish();
      });
  if (!started) {
    err << "Error creating file: " << request.wav_path << "\n";
    return kExitFailed;
  }
  if (!written.Ok() && written.error != ECANCELED) {
    err << "Error writing file: " << request.wav_path << " (" << written.Reason() << ")\n";
    return kExitFailed;
  }
  if (!rendered.rendered) {
    err << rendered.error << "\n";
    return kExitFailed;
  }
  if (rendered.cut_off) {
    err << "A section repeats for ever: the rendering stopped after "
        << limits.longest / sound::kNsPerSecond / 60 << " minutes.\n";
  }
  return kExitWritten;
}
