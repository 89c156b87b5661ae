// The music logic on the largest song: transposing every track of all 4,000
// columns both ways (goal under 10 ms), and re-fingering a song of six-string
// barre chords; naming the chord at the cursor, which runs on every cursor
// move (goal under 5 us), in a full song and in a track whose only chord lies
// 4,000 columns back.
#include <benchmark/benchmark.h>

#include "document/model/chord_name.h"
#include "document/model/transpose.h"
#include "largest_song.h"

namespace {

// Copies the largest song's cells into doc, outside the timing.
void Refill(TabDocument& doc) {
  const TabDocument& song = kordex_bench::LargestSong();
  for (int t = 1; t <= MaxTracks; ++t) *doc.Cells[t] = *song.Cells[t];
}

void TransposeWholeSong(benchmark::State& state, TransposeWay way) {
  TabDocument doc;
  kordex_bench::FillLargestSong(doc);
  int semitones = 5;
  for (auto _ : state) {
    state.PauseTiming();
    Refill(doc);
    semitones = -semitones;
    state.ResumeTiming();
    benchmark::DoNotOptimize(Transpose(doc, {0, 1, ColumnLimit}, semitones, way));
  }
}

void BM_TransposeSongKeepingStrings(benchmark::State& state) {
  TransposeWholeSong(state, TransposeWay::kKeepStrings);
}
BENCHMARK(BM_TransposeSongKeepingStrings)->Unit(benchmark::kMillisecond);

void BM_TransposeSongKeepingItPlayable(benchmark::State& state) {
  TransposeWholeSong(state, TransposeWay::kKeepPlayable);
}
BENCHMARK(BM_TransposeSongKeepingItPlayable)->Unit(benchmark::kMillisecond);

// Every column of every track a six-string barre chord moving up the neck:
// the re-fingering's heaviest search.
void BM_RefingerSongOfBarreChords(benchmark::State& state) {
  TabDocument doc;
  kordex_bench::FillLargestSong(doc);
  const int shape[6] = {0, 0, 1, 2, 2, 0};  // strings 1..6 of the E shape, from the barre
  for (int t = 1; t <= MaxTracks; ++t) {
    for (int c = 1; c <= ColumnLimit; ++c) {
      TTabCell& cell = doc.CellAt(t, c);
      for (int s = 0; s < 6; ++s)
        cell.Fret[s] = static_cast<uint8_t>(kFretBase + c % 12 + shape[s]);
    }
  }
  TabDocument work;
  kordex_bench::FillLargestSong(work);
  int semitones = 5;
  for (auto _ : state) {
    state.PauseTiming();
    for (int t = 1; t <= MaxTracks; ++t) *work.Cells[t] = *doc.Cells[t];
    semitones = -semitones;
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        Transpose(work, {0, 1, ColumnLimit}, semitones, TransposeWay::kKeepPlayable));
  }
}
BENCHMARK(BM_RefingerSongOfBarreChords)->Unit(benchmark::kMillisecond);

void BM_ChordAtCursorInAFullSong(benchmark::State& state) {
  const TabDocument& song = kordex_bench::LargestSong();
  int column = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChordAtColumn(song, 1, column, 0));
    column = column % ColumnLimit + 1;
  }
}
BENCHMARK(BM_ChordAtCursorInAFullSong)->Unit(benchmark::kMicrosecond);

// The longest way back: one chord at column 1, the cursor at the last column.
void BM_ChordAtCursorFarFromItsChord(benchmark::State& state) {
  TabDocument doc;
  InitFreshDocument(doc);
  // Strings 1..6 of the open C chord.
  const uint8_t c_chord[6] = {kFretBase, kFretBase + 1, kFretBase, kFretBase + 2, kFretBase + 3, 0};
  for (int s = 0; s < 6; ++s) doc.CellAt(1, 1).Fret[s] = c_chord[s];
  for (auto _ : state) benchmark::DoNotOptimize(ChordAtColumn(doc, 1, ColumnLimit, 0));
}
BENCHMARK(BM_ChordAtCursorFarFromItsChord)->Unit(benchmark::kMicrosecond);

}  // namespace
