// Text tab import speed on the largest export: four six-string tracks, every
// one of the 4,000 columns striking three strings with frets up to 24, note
// effects on half the columns, exported with the default settings and
// imported from memory. Goal: under 5 ms.
//
// And on a crafted tab of 3.7 MB made to cost the most per byte: eight staffs
// of lines of 65,536 positions, a bar every third position on every string
// line (with effect signs between them that make no column, so the song never
// fills up) and an "x2" every third position on the line above. Each mark
// looks for its bar among 130,000: the reader does it by binary search.
// Goal: under one second (it was minutes when every mark looked at every bar).
#include <benchmark/benchmark.h>

#include <string>

#include "document/model/tab_document.h"
#include "files/text_export.h"
#include "files/text_import.h"

namespace {

const char kEffects[] = {'h', 'p', '/', '\\', '^', 'b', 'r', '~', 't', 's', '(', '<', '{', 'w'};

std::string LargestExport() {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.TrackCount = MaxTracks;
  for (int t = 2; t <= MaxTracks; ++t) doc.InitTrack(t, 0, false);
  for (int t = 1; t <= MaxTracks; ++t) {
    doc.BlankTop[t] = true;
    for (int c = 1; c <= ColumnLimit; ++c) {
      TTabCell& cell = doc.CellAt(t, c);
      for (int k = 0; k < 3; ++k) {
        const int s = 1 + (c + t + 2 * k) % 6;
        cell.Fret[s - 1] = static_cast<uint8_t>(kFretBase + (c * 7 + t + k) % 25);
        if (c % 2 == 0) cell.Effect[s - 1] = static_cast<uint8_t>(kEffects[(c + k) % 14]);
      }
      if (c % 8 == 0) cell.TopLineChar = static_cast<uint8_t>('A' + c % 26);
    }
  }
  files::MemorySink sink;
  files::RenderTextTablature(doc, files::DefaultExportSettings(false), false, "BIG.TAB", sink);
  return sink.Text();
}

std::string CraftedTab() {
  constexpr size_t kPositions = 65535;
  std::string marks, upper, lower;
  while (marks.size() + 3 <= kPositions) {
    marks += " x2";
    upper += "-h|";
    lower += "h-|";
  }
  std::string staff = marks + "\n";
  for (int s = 0; s < 6; ++s) staff += (s % 2 ? lower : upper) + "\n";
  std::string text;
  for (int i = 0; i < 8; ++i) text += staff + "\n";
  return text;
}

void BM_CraftedTextImport(benchmark::State& state) {
  static const std::string text = CraftedTab();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  bool imported = false;
  for (auto _ : state) {
    files::TextImportResult result = files::ImportTextTab({bytes, text.size()}, "CRAFTED.TAB");
    imported = result.imported;
    benchmark::DoNotOptimize(result.song.tracks[1].cells.data());
  }
  state.counters["input_bytes"] = static_cast<double>(text.size());
  state.counters["imported"] = imported;
}
BENCHMARK(BM_CraftedTextImport)->Unit(benchmark::kMillisecond);

void BM_TextImport(benchmark::State& state) {
  static const std::string text = LargestExport();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  int columns = 0;
  for (auto _ : state) {
    files::TextImportResult result = files::ImportTextTab({bytes, text.size()}, "BIG.TAB");
    columns = result.song.track_count;
    benchmark::DoNotOptimize(result.song.tracks[1].cells.data());
  }
  state.counters["input_bytes"] = static_cast<double>(text.size());
  state.counters["tracks"] = columns;
}
BENCHMARK(BM_TextImport)->Unit(benchmark::kMillisecond);

void BM_LooksLikeTextTab(benchmark::State& state) {
  static const std::string text = LargestExport();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  for (auto _ : state) benchmark::DoNotOptimize(files::LooksLikeTextTab({bytes, text.size()}));
}
BENCHMARK(BM_LooksLikeTextTab)->Unit(benchmark::kMicrosecond);

}  // namespace
