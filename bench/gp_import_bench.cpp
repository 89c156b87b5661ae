// Guitar Pro import speed on a 200-bar, four-track Guitar Pro 5 file
// (tests/files/gp/long.gp5: eighth-note chords, hammer-ons, vibrato, a
// sixteenth run every fourth bar), read from memory and mapped onto the
// grid. Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "files/gp_import.h"

namespace {

std::vector<uint8_t> LongSong() {
  std::ifstream in(KORDEX_GP_FIXTURES "/long.gp5", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_GuitarPro5Import(benchmark::State& state) {
  static const std::vector<uint8_t> bytes = LongSong();
  int tracks = 0;
  for (auto _ : state) {
    files::GuitarProImportResult result = files::ImportGuitarPro(bytes, "long.gp5");
    tracks = result.import.song.track_count;
    benchmark::DoNotOptimize(result.import.song.tracks[1].cells.data());
  }
  state.counters["input_bytes"] = static_cast<double>(bytes.size());
  state.counters["tracks"] = tracks;
}
BENCHMARK(BM_GuitarPro5Import)->Unit(benchmark::kMillisecond);

}  // namespace
