// The fingering rule on 5,000 notes: chords of three and single notes over
// a wide range, as a MIDI file's guitar track brings them. Goal: well under
// the 20 ms a whole 5,000-note MIDI import may take.
#include <benchmark/benchmark.h>

#include <vector>

#include "document/model/fingering.h"

namespace {

std::vector<std::vector<uint8_t>> FiveThousandNotes() {
  std::vector<std::vector<uint8_t>> columns;
  int notes = 0;
  for (int c = 0; notes < 5000; ++c) {
    const uint8_t root = static_cast<uint8_t>(40 + (c * 7) % 36);
    if (c % 2 == 0) {
      columns.push_back({root, static_cast<uint8_t>(root + 7), static_cast<uint8_t>(root + 12)});
      notes += 3;
    } else {
      columns.push_back({static_cast<uint8_t>(root + 4)});
      notes += 1;
    }
  }
  return columns;
}

void BM_FingerFiveThousandNotes(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>> columns = FiveThousandNotes();
  const StringSet guitar{};
  for (auto _ : state) {
    const Fingering fingering = FingerColumns(columns, guitar);
    benchmark::DoNotOptimize(fingering.dropped);
  }
}
BENCHMARK(BM_FingerFiveThousandNotes)->Unit(benchmark::kMillisecond);

}  // namespace
