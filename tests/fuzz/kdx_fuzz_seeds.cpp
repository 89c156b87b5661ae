// Writes a few small, sound document files into the directory named on the
// command line, as the starting corpus for the reader's fuzz target.
#include <cstdio>
#include <string>
#include <vector>

#include "document/model/tab_document.h"
#include "files/kdx_format.h"

namespace {

bool WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, because buffered bytes may reach the disk only now.
  return std::fclose(file) == 0 && ok;
}

TabDocument Fresh() {
  TabDocument doc;
  InitFreshDocument(doc);
  return doc;
}

// Two tracks with notes, effects, texts, track effects and every flag kind.
TabDocument Busy() {
  TabDocument doc = Fresh();
  // The track is initialised before TrackCount takes it in; FourTracks keeps the same order.
  doc.InitTrack(2, 0, false);
  doc.TrackCount = 2;
  doc.Title = "Seed";
  doc.Author = "Kordex";
  doc.Comments = "one\r\ntwo";
  doc.Tempo = 90;
  doc.Strings[2] = 4;
  doc.LetRing[2] = false;
  doc.Tuning[2] = {0, 0, 0, -12, -12, -12, -12};
  doc.ColumnFlags[8] = cfRepeatStart;
  doc.ColumnFlags[32] = 2 * 16 + cfRepeat;
  doc.ColumnFlags[48] = cfStaffBreak;
  // Odd columns go to track 2 and even ones to track 1. The remainders cycle through 6 strings,
  // frets 0 to 24 and the 14 effect characters, so 64 columns use each of them. Column 7, for
  // example, puts fret 7 with '~' on string index 1 of track 2.
  for (int c = 1; c <= 64; ++c) {
    TTabCell& cell = doc.CellAt(1 + c % 2, c);
    cell.Fret[c % 6] = static_cast<uint8_t>(kFretBase + c % 25);
    cell.Effect[c % 6] = "hp/\\^br~ts(<{w"[c % 14];
    if (c % 5 == 0) cell.TopLineChar = 'A';
  }
  // The loop filled column 3 on track 2 and column 4 on track 1, so these two track effects stand
  // in cells without a note.
  doc.CellAt(1, 3).TrackEffect = 'T';
  doc.CellAt(1, 3).TrackEffectValue = 140;
  doc.CellAt(2, 4).TrackEffect = 'I';
  doc.CellAt(2, 4).TrackEffectValue = 128 + 33;
  return doc;
}

TabDocument FourTracks() {
  TabDocument doc = Fresh();
  for (int t = 2; t <= 4; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = 4;
  // One note per track, at columns 10, 20, 30 and 40.
  for (int t = 1; t <= 4; ++t) doc.CellAt(t, t * 10).Fret[5] = kFretBase + 3;
  return doc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  // The directory must already exist, since fopen does not create it.
  const std::string dir = std::string(argv[1]) + "/";
  // This variant is made by editing the encoded bytes: byte 11 is cleared and the three bytes 77
  // to 79 are cut out. The offsets fit the encoding of a fresh document, so a change to that
  // layout or to InitFreshDocument means checking them again.
  std::vector<uint8_t> without_texts = EncodeDocument(Fresh());
  without_texts[11] = 0;
  without_texts.erase(without_texts.begin() + 77, without_texts.begin() + 80);
  TabDocument no_bars = Fresh();
  no_bars.ColumnFlags.fill(0);

  // The chain stops at the first file that cannot be written. Files written before it remain, and
  // the exit code is 1.
  const bool ok = WriteSeed(dir + "fresh.kdx", EncodeDocument(Fresh())) &&
                  WriteSeed(dir + "busy.kdx", EncodeDocument(Busy())) &&
                  WriteSeed(dir + "four.kdx", EncodeDocument(FourTracks())) &&
                  WriteSeed(dir + "no-bars.kdx", EncodeDocument(no_bars)) &&
                  WriteSeed(dir + "no-texts.kdx", without_texts);
  return ok ? 0 : 1;
}
