// Playing a song into samples instead of a device: the editor's sequencer,
// sound layer and FM chip, driven by a virtual clock that jumps from one due
// pass or column to the next while the chip renders the frames in between,
// as fast as the CPU allows. All tracks play from column 1 as F6 would, with
// the song's tempo, effects and repeats, until the last column in use has
// sounded for the last time, plus a tail for the ringing strings; after the
// stop the released notes fade out before the render ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/model/tab_cell.h"
#include "sound/fm_chip_output.h"
#include "sound/sequencer.h"

struct TabDocument;

namespace sound {

// The synthesiser a song is rendered with: the FM chip as "Adlib compatible"
// or "SB Pro/16" plays it, or the GM synthesiser of "SB MIDI Out" (with the
// tracks' program changes always sent).
enum class RenderCard : uint8_t { kAdlib, kSbPro, kGeneralMidi };

struct RenderLimits {
  TimelineNs tail = 2 * kNsPerSecond;           // after the end of the last column
  TimelineNs longest = 20 * 60 * kNsPerSecond;  // a section repeating for ever stops here
  // After the stop the released notes ring out until the sound is below
  // -90 dBFS, but for no longer than this after the end of the last column
  // (then the last 10 ms fade out).
  TimelineNs ring_out = 10 * kNsPerSecond;
};

struct RenderResult {
  bool rendered = false;
  std::string error;     // why nothing was rendered
  bool cut_off = false;  // stopped at RenderLimits::longest
  int64_t frames = 0;    // frames handed to the sink
};

// Receives the rendered frames in order, interleaved stereo 16-bit
// (2 * frames values); false stops the render.
using FrameSink = std::function<bool(const int16_t* samples, size_t frames)>;

// Renders doc (its cursor and view are moved as playback moves them) with the
// options' muted-string and program-change settings; CardKind is set from
// card. `observer` sees each FM register write with its frame. practice
// gives the speed, metronome, count-in and a loop, which renders its passes
// (practice.loop.passes, never 0 here) and then the tail.
RenderResult RenderSong(TabDocument& doc, RenderCard card, const FrameSink& sink,
                        PlaybackOptions options = {}, RenderLimits limits = {},
                        FmChipOutput::WriteObserver observer = {},
                        const PracticeOptions& practice = {});

}  // namespace sound
