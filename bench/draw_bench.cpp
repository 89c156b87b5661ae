// Cost of one full redraw of the tablature picture: two tracks with a fret on
// every string and a note effect in every column, the worst case for the
// per-column effect test and the extra positions.
#include <benchmark/benchmark.h>

#include "document/tab_renderer.h"

namespace {

TabDocument BusyDocument() {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  const uint8_t effects[] = {'(', 'h', '~', '<', '/', '{'};
  for (int t = 1; t <= 2; ++t) {
    for (int c = 1; c <= ColumnLimit; ++c) {
      TTabCell& cell = doc.CellAt(t, c);
      for (int s = 0; s < 6; ++s) cell.Fret[s] = static_cast<uint8_t>(kFretBase + (c + s) % 25);
      cell.Effect[(c + t) % 6] = effects[c % 6];
      cell.TrackEffect = c % 16 == 1 ? 'D' : 0;
    }
  }
  doc.BlankTop[1] = true;
  doc.BlankBottom[2] = true;
  doc.Marking = true;
  doc.MarkColumn = 1000;
  doc.LeftColumn = 990;
  doc.CurColumn = 1005;
  return doc;
}

void BM_DrawTwoBusyTracks(benchmark::State& bench_state) {
  const TabDocument doc = BusyDocument();
  ScreenBuf image;
  ViewDrawState state;
  for (auto _ : bench_state) {
    DrawTablature(doc, /*playing=*/false, image, state);
    benchmark::DoNotOptimize(image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTwoBusyTracks)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
