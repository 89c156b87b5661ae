// Saving and loading the heaviest song Kordex can hold: four tracks in which
// no two neighbouring bytes are equal, so packing gains nothing (about 520 KB
// on disk). Each save goes through the temporary file, flush and rename.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "document/model/tab_document.h"
#include "files/kdx_file.h"
#include "support/temp_dir.h"

namespace {

TabDocument DenseSong() {
  TabDocument doc;
  InitFreshDocument(doc);
  for (int t = 2; t <= MaxTracks; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = MaxTracks;
  for (int t = 1; t <= MaxTracks; ++t) {
    auto* bytes = reinterpret_cast<uint8_t*>(doc.Cells[t]->data());
    for (size_t i = 0; i < sizeof(TrackCells); ++i) {
      // Even positions of a cell take 1..64, odd ones 128 and above.
      bytes[i] = i % 2 == 0 ? static_cast<uint8_t>(1 + (i / 16 + t) % 64)
                            : static_cast<uint8_t>(128 + i % 16 + (i / 16 % 8) * 16);
    }
  }
  for (int c = 1; c <= ColumnLimit; ++c) doc.ColumnFlags[c] = c % 2 == 0 ? cfBarLine : cfNone;
  return doc;
}

void BM_SaveDenseSong(benchmark::State& state) {
  TabDocument doc = DenseSong();
  const kordex_test::TempDir dir;
  const std::string path = dir.path() + "dense.kdx";
  for (auto _ : state) {
    if (!SaveDocumentFile(doc, path).saved) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveDenseSong)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_LoadDenseSong(benchmark::State& state) {
  TabDocument doc = DenseSong();
  const kordex_test::TempDir dir;
  const std::string path = dir.path() + "dense.kdx";
  if (!SaveDocumentFile(doc, path).saved) state.SkipWithError("could not write the song");
  for (auto _ : state) {
    if (LoadDocumentFile(doc, path).status != OpenStatus::Opened) {
      state.SkipWithError("load failed");
    }
  }
}
BENCHMARK(BM_LoadDenseSong)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

}  // namespace
