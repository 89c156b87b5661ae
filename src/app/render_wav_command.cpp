// The --render-wav command: the song file with the editor's
// messages, the renderer and the WAV file.
#include "app/render_wav_command.h"

#include <ostream>

#include "files/kdx_file.h"
#include "platform/file_replacement.h"
#include "platform/wav_writer.h"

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

  platform::FileReplacement file(request.wav_path);
  platform::WavWriter wav;
  std::string why;
  if (!file.ok() || !wav.Open(file.TempPath(), &why)) {
    err << "Error creating file: " << request.wav_path << "\n";
    return kExitFailed;
  }
  const sound::RenderResult rendered = sound::RenderSong(
      doc, request.card,
      [&wav](const int16_t* samples, size_t frames) { return wav.Append(samples, frames); },
      sound::PlaybackOptions{.SendProgramChanges = true, .PlayMutedStrings = true}, limits);
  if (!rendered.rendered) {
    wav.Abandon();
    err << rendered.error << "\n";
    return kExitFailed;
  }
  if (!wav.Finish(&why) || !file.Commit(&why)) {
    err << "Error writing file: " << request.wav_path << " (" << why << ")\n";
    return kExitFailed;
  }
  if (rendered.cut_off) {
    err << "A section repeats for ever: the rendering stopped after "
        << limits.longest / sound::kNsPerSecond / 60 << " minutes.\n";
  }
  return kExitWritten;
}
