// Export speed on the largest song: four six-string tracks, every one of the
// 4,000 columns striking three strings with frets up to 24, note effects on
// half the columns and a track effect every 32nd; written to memory sinks.
// Goals: text under 5 ms, MIDI under 2 ms, MusicXML under 10 ms (the .mxl,
// which adds the compression, is measured beside it).
#include <benchmark/benchmark.h>

#include "files/midi_export.h"
#include "files/musicxml_export.h"
#include "files/text_export.h"
#include "largest_song.h"

namespace {

using kordex_bench::LargestSong;

void BM_TextExport(benchmark::State& state) {
  const TabDocument& doc = LargestSong();
  const files::TExportSettings settings = files::DefaultExportSettings(true);
  size_t bytes = 0;
  for (auto _ : state) {
    files::MemorySink sink;
    benchmark::DoNotOptimize(files::RenderTextTablature(doc, settings, true, "", sink));
    bytes = sink.Bytes().size();
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextExport)->Unit(benchmark::kMillisecond);

void BM_MidiExport(benchmark::State& state) {
  const TabDocument& doc = LargestSong();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> midi = files::RenderMidi(doc);
    bytes = midi.size();
    benchmark::DoNotOptimize(midi.data());
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MidiExport)->Unit(benchmark::kMillisecond);

void BM_MusicXmlExport(benchmark::State& state) {
  const TabDocument& doc = LargestSong();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string score = files::RenderMusicXml(doc);
    bytes = score.size();
    benchmark::DoNotOptimize(score.data());
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MusicXmlExport)->Unit(benchmark::kMillisecond);

void BM_CompressedMusicXmlExport(benchmark::State& state) {
  const TabDocument& doc = LargestSong();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> file = files::RenderMusicXmlFile(doc, true);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CompressedMusicXmlExport)->Unit(benchmark::kMillisecond);

}  // namespace
