// The command line's offline rendering:
//
//   kordex --render-wav SONG.KDX OUT.WAV [--card adlib|sbpro|gm] [--speed PERCENT]
//          [--metronome] [--count-in] [--loop FROM-TO [--passes N]]
//          [--trainer START,STEP,TARGET]
//
// plays the whole song as F6 from column 1 would (or bars FROM to TO over
// and over, 4 passes unless --passes says, each at the trainer's speed), on the card's FM chip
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

#include "sound/practice.h"
#include "sound/song_renderer.h"

struct TabDocument;

inline constexpr char kRenderWavOption[] = "--render-wav";

struct RenderWavRequest {
  std::string song_path;
  std::string wav_path;  // "-": standard output
  sound::RenderCard card = sound::RenderCard::kSbPro;
  int standard_output = 1;  // where "-" streams to
  // The speed, clicks and count-in; a loop's columns are found from the bars.
  sound::PracticeOptions practice = {};
  int loop_from_bar = 0;  // 0: no loop
  int loop_to_bar = 0;
};

constexpr int kDefaultRenderPasses = 4;

// The columns of bars from to to (counted from 1 as the Bar indicator counts
// them), passes passes; first 0 when the song has no bar from.
sound::LoopRange LoopOfBars(const TabDocument& doc, int from, int to, int passes);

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
