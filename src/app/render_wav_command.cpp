// The --render-wav command: arguments, the song file with the editor's
// messages, the renderer and the WAV file.
#include "app/render_wav_command.h"

#include <ostream>

#include "files/kdx_file.h"
#include "platform/file_replacement.h"
#include "platform/wav_writer.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] = "Usage: kordex --render-wav SONG.KDX OUT.WAV [--card adlib|sbpro|gm]";

std::optional<sound::RenderCard> CardNamed(const std::string& name) {
  if (name == "adlib") return sound::RenderCard::kAdlib;
  if (name == "sbpro") return sound::RenderCard::kSbPro;
  if (name == "gm") return sound::RenderCard::kGeneralMidi;
  return std::nullopt;
}

}  // namespace

std::optional<RenderWavRequest> ParseRenderWavArguments(const std::vector<std::string>& args,
                                                        std::ostream& err) {
  RenderWavRequest request;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--card") {
      const std::optional<sound::RenderCard> card =
          i + 1 < args.size() ? CardNamed(args[i + 1]) : std::nullopt;
      if (!card) {
        err << kUsage << "\n";
        return std::nullopt;
      }
      request.card = *card;
      ++i;
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != 2) {
    err << kUsage << "\n";
    return std::nullopt;
  }
  request.song_path = paths[0];
  request.wav_path = paths[1];
  return request;
}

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

int RunRenderWavCommand(const std::vector<std::string>& args, std::ostream& err) {
  const std::optional<RenderWavRequest> request = ParseRenderWavArguments(args, err);
  if (!request) return kExitUsage;
  return RunRenderWav(*request, err);
}
