// The command line's offline rendering:
//
//   kordex --render-wav SONG.KDX OUT.WAV [--card adlib|sbpro|gm]
//
// plays the whole song as F6 from column 1 would, on the card's FM chip
// (default sbpro), into a 48,000 Hz 16-bit stereo WAV file, as fast as the
// CPU allows. Neither the screen nor the configuration is touched. The file
// is written beside OUT.WAV under a temporary name and renamed once complete.
// "-" as OUT.WAV streams the WAV to standard output instead, its header's
// sizes left at their maximum since they are not known while it streams (as
// programs that pipe WAV do).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "sound/song_renderer.h"

inline constexpr char kRenderWavOption[] = "--render-wav";

struct RenderWavRequest {
  std::string song_path;
  std::string wav_path;  // "-": standard output
  sound::RenderCard card = sound::RenderCard::kSbPro;
  int standard_output = 1;  // where "-" streams to
};

// Asked between two chunks of frames: the signal that asks the command to
// stop, 0 to go on. By default the one platform::BatchSignals caught.
using StopRequest = std::function<int()>;

// Loads, renders and writes; returns the exit status: 0 when the file was
// written, 1 when the song could not be read or the file not written (the
// reason on err, no output file), 128 + the signal when one stopped it (no
// output file either). The command line (command_line.h) reads the
// arguments.
int RunRenderWav(const RenderWavRequest& request, std::ostream& err,
                 sound::RenderLimits limits = {}, const StopRequest& stop = {});

// Says on err that signal stopped a batch command whose output is output
// ("-" for standard output), written or not, and returns the shell's exit
// status for the signal.
int ReportInterruption(int signal, const std::string& output, bool written, std::ostream& err);
