// The MIDI import of a 5,000-note file: chords of three and single notes over
// a wide range on one channel, a column apart, written with running status
// as other programs write them, read, fingered and put into a song. Goal:
// under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "files/midi_import.h"

namespace {

constexpr uint8_t kTicksPerColumn = 24;  // at 96 ticks to the quarter

void AppendBigEndian(std::vector<uint8_t>& to, uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) to.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> FiveThousandNoteFile() {
  std::vector<uint8_t> events = {0, 0xC0, 25, 0, 0x90};
  bool first = true;
  int notes = 0;
  for (int c = 0; notes < 5000; ++c) {
    const uint8_t root = static_cast<uint8_t>(40 + (c * 7) % 36);
    const std::vector<uint8_t> column =
        c % 2 == 0 ? std::vector<uint8_t>{root, static_cast<uint8_t>(root + 7),
                                          static_cast<uint8_t>(root + 12)}
                   : std::vector<uint8_t>{static_cast<uint8_t>(root + 4)};
    for (size_t i = 0; i < column.size(); ++i) {
      if (!first) events.push_back(i == 0 ? kTicksPerColumn : 0);
      first = false;
      events.push_back(column[i]);
      events.push_back(96);
      ++notes;
    }
  }
  events.insert(events.end(), {0, 0xFF, 0x2F, 0});
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0,  0,   0,   6,   0,
                               0,   0,   1,   0,   96, 'M', 'T', 'r', 'k'};
  AppendBigEndian(file, static_cast<uint32_t>(events.size()), 4);
  file.insert(file.end(), events.begin(), events.end());
  return file;
}

void BM_ImportFiveThousandNoteMidiFile(benchmark::State& state) {
  const std::vector<uint8_t> file = FiveThousandNoteFile();
  for (auto _ : state) {
    const files::TextImportResult result = files::ImportMidi(file, "BENCH.MID");
    benchmark::DoNotOptimize(result.song.tracks[1].cells.data());
  }
}
BENCHMARK(BM_ImportFiveThousandNoteMidiFile)->Unit(benchmark::kMillisecond);

}  // namespace
