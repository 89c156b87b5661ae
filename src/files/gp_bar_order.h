// The order in which an imported song's bars are written: as they stand,
// with their repeat signs, except that a repeated section with alternate
// endings is written out pass after pass, each pass with its own ending, so
// that it plays as written without signs Kordex does not have.
#pragma once

#include <vector>

#include "files/gp_song.h"

namespace files::gp {

struct PlayedBar {
  int bar = 0;  // index into Song::bars
  bool repeat_start = false;
  int repeat_times = 0;  // a repeat sign after the bar: repeats after the first pass
};

struct BarOrder {
  std::vector<PlayedBar> bars;
  int sections_written_out = 0;
};

// Stops after max_bars bars (the song cannot hold more).
BarOrder OrderBars(const std::vector<BarHeader>& bars, size_t max_bars);

}  // namespace files::gp
