// Undo and redo on the largest song Kordex can hold (four full tracks of
// 4,000 columns): the heaviest single step (insert space on every track, all
// columns moving), a keystroke, the comparison that runs after every event,
// and the memory that 10,000 recorded keystrokes take (as the heap counts it).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "document/model/editing.h"
#include "document/model/tab_document.h"
#include "document/model/undo_history.h"

namespace {

void FillLargestSong(TabDocument& doc) {
  InitFreshDocument(doc);
  for (int t = 2; t <= MaxTracks; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = MaxTracks;
  for (int t = 1; t <= MaxTracks; ++t) {
    for (int c = 1; c <= ColumnLimit; ++c) {
      TTabCell& cell = doc.CellAt(t, c);
      for (int s = 0; s < 6; ++s) cell.Fret[s] = static_cast<uint8_t>(kFretBase + (c + s + t) % 25);
      cell.TopLineChar = static_cast<uint8_t>('a' + c % 26);
    }
  }
}

void BM_UndoRedoInsertSpaceAllTracks(benchmark::State& state) {
  TabDocument doc;
  FillLargestSong(doc);
  UndoHistory history;
  history.Reset(doc, true);
  doc.CurColumn = 1;
  InsertSpaceAllTracks(doc);
  history.Record(doc);
  for (auto _ : state) {
    history.Undo(doc);
    history.Redo(doc);
  }
  state.SetItemsProcessed(2 * state.iterations());  // one item = one undo or redo
}
BENCHMARK(BM_UndoRedoInsertSpaceAllTracks)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoKeystroke(benchmark::State& state) {
  TabDocument doc;
  FillLargestSong(doc);
  UndoHistory history;
  history.Reset(doc, true);
  doc.CurColumn = 2000;
  TypeFretDigit(doc, 5);
  history.Record(doc);
  for (auto _ : state) {
    history.Undo(doc);
    history.Redo(doc);
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_UndoRedoKeystroke)->Unit(benchmark::kMicrosecond);

// What every handled event costs: comparing the song with the kept copy.
void BM_RecordUnchangedSong(benchmark::State& state) {
  TabDocument doc;
  FillLargestSong(doc);
  UndoHistory history;
  history.Reset(doc, true);
  for (auto _ : state) benchmark::DoNotOptimize(history.Record(doc));
}
BENCHMARK(BM_RecordUnchangedSong)->Unit(benchmark::kMicrosecond);

void BM_HistoryOf10000Keystrokes(benchmark::State& state) {
  TabDocument doc;
  size_t heap = 0;
  size_t counted = 0;
  size_t steps = 0;
  for (auto _ : state) {
    InitFreshDocument(doc);
    UndoHistory history;
    history.Reset(doc, true);
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 10000; ++i) {
      // Each keystroke writes a fret that differs from what the cell held.
      doc.CurColumn = static_cast<int16_t>(1 + i % ColumnLimit);
      doc.CurRow = static_cast<int16_t>(1 + (i / ColumnLimit) % 6);
      TypeFretDigit(doc, 3 + i % 7);
      history.Record(doc);
    }
    steps = history.StepCount();
    heap = mallinfo2().uordblks - before;
    counted = history.Bytes();
  }
  state.counters["heap_KiB"] = static_cast<double>(heap) / 1024.0;
  state.counters["counted_KiB"] = static_cast<double>(counted) / 1024.0;
  state.counters["steps"] = static_cast<double>(steps);
  if (heap >= (size_t{2} << 20)) state.SkipWithError("10,000 keystrokes take 2 MiB or more");
}
BENCHMARK(BM_HistoryOf10000Keystrokes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
