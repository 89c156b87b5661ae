// The command line's offline rendering:
//
//   kordex --render-wav SONG.KDX OUT.WAV [--card adlib|sbpro|gm]
//
// plays the whole song as F6 from column 1 would, on the card's FM chip
// (default sbpro), into a 48,000 Hz 16-bit stereo WAV file, as fast as the
// CPU allows. Neither the screen nor the configuration is touched. The file
// is written beside OUT.WAV under a temporary name and renamed once complete.
#pragma once

#include <iosfwd>
#include <string>

#include "sound/song_renderer.h"

inline constexpr char kRenderWavOption[] = "--render-wav";

struct RenderWavRequest {
  std::string song_path;
  std::string wav_path;
  sound::RenderCard card = sound::RenderCard::kSbPro;
};

// Loads, renders and writes; returns the exit status: 0 when the file was
// written, 1 when the song could not be read or the file not written (the
// reason on err, no output file). The command line (command_line.h) reads
// the arguments.
int RunRenderWav(const RenderWavRequest& request, std::ostream& err,
                 sound::RenderLimits limits = {});
