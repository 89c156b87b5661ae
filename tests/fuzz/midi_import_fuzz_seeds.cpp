// Writes a few MIDI files into the directory named on the command line, as
// the starting corpus for the MIDI import's fuzz target: Kordex's own exports
// of one and of several tracks, and a format-0 file as other programs write
// them (running status, note-ons of velocity 0, a time signature, drums).
#include <cstdio>
#include <string>
#include <vector>

#include "document/model/tab_document.h"
#include "files/midi_export.h"

namespace {

bool WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

TabDocument Busy(int tracks) {
  TabDocument doc;
  InitFreshDocument(doc);
  for (int t = 2; t <= tracks; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = static_cast<int16_t>(tracks);
  doc.Strings[tracks] = 4;
  doc.Tuning[tracks] = {0, 0, 0, -12, -12, -12, -12};
  doc.Instrument[tracks] = 33;
  doc.ColumnFlags[8] = cfRepeatStart;
  doc.ColumnFlags[32] = 1 * 16 + cfRepeat;
  for (int c = 1; c <= 120; ++c) {
    TTabCell& cell = doc.CellAt(1 + c % tracks, c);
    cell.Fret[2 + c % 4] = static_cast<uint8_t>(kFretBase + c % 25);
  }
  doc.CellAt(1, 5).TrackEffect = 'T';
  doc.CellAt(1, 5).TrackEffectValue = 90;
  doc.CellAt(1, 9).TrackEffect = 'I';
  doc.CellAt(1, 9).TrackEffectValue = 25;
  return doc;
}

const std::vector<uint8_t> kForeign = {'M', 'T',  'h',  'd',  0,    0,    0,   6,
                                       0,   0,    0,    1,    1,    0xE0,  // format 0, 480 ticks
                                       'M', 'T',  'r',  'k',  0,    0,    0,   42,  //
                                       0,   0xFF, 0x03, 3,    'G',  't',  'r',      // track name
                                       0,   0xFF, 0x58, 4,    3,    2,    24,  8,   // 3/4
                                       0,   0xC0, 25,                               // program
                                       0,   0x90, 52,   100,  0x83, 0x60, 52,  0,  // running status
                                       0,   55,   90,   0x81, 0x70, 0x99, 36,  100,  // drums
                                       0,   0x90, 59,   80,                          //
                                       0,   0xFF, 0x2F, 0};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const bool ok = WriteSeed(dir + "one.mid", files::RenderMidi(Busy(1))) &&
                  WriteSeed(dir + "three.mid", files::RenderMidi(Busy(3))) &&
                  WriteSeed(dir + "foreign.mid", kForeign);
  return ok ? 0 : 1;
}
