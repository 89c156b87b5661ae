// Guitar Pro 7/8 import speed on a 200-bar, four-track .gp file built here:
// a score.gpif of eighth-note chords of three strings with hammer-ons and
// vibrato, each part with its own id as the program writes them, deflated in
// the zip archive; read from memory (unzipped, parsed, read into the song)
// and mapped onto the grid. Goal: under 15 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "files/gp_import.h"
#include "files/zip_writer.h"

namespace {

// Together these give 200 * 4 * 8 = 6,400 beats and 19,200 notes. Eight beats fill a bar only
// because LongScore writes 4/4 and eighth notes, so change them together.
constexpr int kBars = 200;
constexpr int kTracks = 4;
constexpr int kBeatsPerBar = 8;
constexpr int kNotesPerBeat = 3;

// Vibrato is a direct child of the note, while the string, the fret and the hammer-on origin are
// entries in its property list, so the order of the appends decides the nesting.
std::string Note(int id, int string, int fret, bool hammer, bool vibrato) {
  std::string xml = "<Note id=\"" + std::to_string(id) + "\">";
  if (vibrato) xml += "<Vibrato>Slight</Vibrato>";
  xml += "<Properties><Property name=\"String\"><String>" + std::to_string(string) +
         "</String></Property><Property name=\"Fret\"><Fret>" + std::to_string(fret) +
         "</Fret></Property>";
  if (hammer) xml += "<Property name=\"HopoOrigin\"><Enable/></Property>";
  return xml + "</Properties></Note>\n";
}

// Parts refer to each other by id, from master bar to bar, voice, beat and note. One pass fills a
// string per section, and the return joins them.
std::string LongScore() {
  std::string tracks, master_bars, bars, voices, beats, notes;
  for (int t = 0; t < kTracks; ++t) {
    tracks += "<Track id=\"" + std::to_string(t) +
              "\"><Name>Guitar</Name><Staves><Staff><Properties><Property "
              "name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches></Property></Properties>"
              "</Staff></Staves><MidiConnection><PrimaryChannel>" +
              std::to_string(t) + "</PrimaryChannel></MidiConnection></Track>\n";
  }
  // These run on through the whole score and are never reset, which keeps ids unique. Bar 1 of
  // track 2 has id 1 * 4 + 2 = 6, beats 48 to 55 and notes 144 to 167.
  int beat_id = 0, note_id = 0;
  for (int b = 0; b < kBars; ++b) {
    std::string bar_ids;
    for (int t = 0; t < kTracks; ++t) {
      const int id = b * kTracks + t;
      bar_ids += std::to_string(id) + " ";
      bars += "<Bar id=\"" + std::to_string(id) + "\"><Voices>" + std::to_string(id) +
              " -1 -1 -1</Voices></Bar>\n";
      std::string beat_ids;
      for (int k = 0; k < kBeatsPerBar; ++k, ++beat_id) {
        beat_ids += std::to_string(beat_id) + " ";
        std::string note_ids;
        for (int n = 0; n < kNotesPerBeat; ++n, ++note_id) {
          note_ids += std::to_string(note_id) + " ";
          // Frets wrap at 12: beat 5 gets 10, 11 and 0. Beats 0 and 4 start a hammer-on on string
          // 5 alone; beats 3 and 7 put vibrato on all three notes.
          notes += Note(note_id, 5 - n, (k * 2 + n) % 12, k % 4 == 0 && n == 0, k % 4 == 3);
        }
        beats += "<Beat id=\"" + std::to_string(beat_id) + "\"><Rhythm ref=\"0\"/><Notes>" +
                 note_ids + "</Notes></Beat>\n";
      }
      voices +=
          "<Voice id=\"" + std::to_string(id) + "\"><Beats>" + beat_ids + "</Beats></Voice>\n";
    }
    // Written after the track loop, when bar_ids holds one bar per track in track order.
    master_bars += "<MasterBar><Time>4/4</Time><Bars>" + bar_ids + "</Bars></MasterBar>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GPIF><Score><Title>Long</Title></Score>"
         "<Tracks>" +
         tracks + "</Tracks><MasterBars>" + master_bars + "</MasterBars><Bars>" + bars +
         "</Bars><Voices>" + voices + "</Voices><Beats>" + beats + "</Beats><Notes>" + notes +
         "</Notes><Rhythms><Rhythm id=\"0\"><NoteValue>Eighth</NoteValue></Rhythm>" +
         "</Rhythms></GPIF>\n";
}

std::vector<uint8_t> LongArchive() {
  const std::string score = LongScore();
  const files::ZipEntry entries[] = {{"Content/score.gpif", score, true}};
  return *files::WriteZip(entries);
}

void BM_GuitarPro7Import(benchmark::State& state) {
  // Static, so the archive is built once, outside the timed loop, even when the benchmark function
  // is called again.
  static const std::vector<uint8_t> bytes = LongArchive();
  int tracks = 0;
  for (auto _ : state) {
    files::GuitarProImportResult result = files::ImportGuitarPro(bytes, "long.gp");
    // Kept from the last import and reported as a counter, to be compared with kTracks.
    tracks = result.import.song.track_count;
    benchmark::DoNotOptimize(result.import.song.tracks[1].cells.data());
  }
  state.counters["input_bytes"] = static_cast<double>(bytes.size());
  state.counters["tracks"] = tracks;
}
BENCHMARK(BM_GuitarPro7Import)->Unit(benchmark::kMillisecond);

}  // namespace
