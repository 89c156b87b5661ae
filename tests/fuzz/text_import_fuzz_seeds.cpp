// Writes a few text tabs into the directory named on the command line, as the
// starting corpus for the text reader's fuzz target: Kordex exports of one and
// of several tracks, and tabs as guitarists write them.
#include <cstdio>
#include <string>

#include "document/model/tab_document.h"
#include "files/text_export.h"

namespace {

// Binary mode keeps the \r\n line ends of kForeign as they are on Windows. fclose stands to the
// left of ok, so the file is closed even after a short write, and an error that shows only at
// closing fails the seed too.
bool WriteSeed(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

std::string Exported(const TabDocument& doc) {
  files::MemorySink sink;
  files::RenderTextTablature(doc, files::DefaultExportSettings(false), false, "SEED.TAB", sink);
  return sink.Text();
}

TabDocument Busy(int tracks) {
  TabDocument doc;
  InitFreshDocument(doc);
  for (int t = 2; t <= tracks; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = static_cast<int16_t>(tracks);
  doc.Title = "Seed";
  // The last track gets four strings; for Busy(1) that is track 1 itself. Its octave drop covers
  // indices 3 to 6, the strings such a track uses.
  doc.Strings[tracks] = 4;
  doc.Tuning[tracks] = {0, 0, 0, -12, -12, -12, -12};
  doc.BlankTop[1] = true;
  doc.ColumnFlags[8] = cfRepeatStart;
  doc.ColumnFlags[32] = 2 * 16 + cfRepeat;
  doc.ColumnFlags[48] = cfStaffBreak;
  // Spreads notes over the tracks and over Fret[2] to Fret[5], which a four-string track also has.
  // With three tracks, column 7 gives track 2, Fret[5], fret 7 and the effect '~'.
  for (int c = 1; c <= 120; ++c) {
    TTabCell& cell = doc.CellAt(1 + c % tracks, c);
    cell.Fret[2 + c % 4] = static_cast<uint8_t>(kFretBase + c % 25);
    cell.Effect[2 + c % 4] = static_cast<uint8_t>("hp/\\^br~ts(<{w"[c % 14]);
    if (c % 5 == 0) doc.CellAt(1, c).TopLineChar = 'A';
  }
  // Must follow the loop, which has already put fret 3 in this place.
  doc.CellAt(1, 3).Fret[5] = kFretMuted;
  doc.CellAt(1, 4).Fret[5] = kFretStop;
  return doc;
}

const char kForeign[] =
    "Song of the road\r\n\r\n"
    "  Am      G\r\n"
    "e||:-0------3---:||-12h14p12--| x3\r\n"
    "B||:-1------0---:||-----------|\r\n"
    "G||:-2------0---:||---7/9\\7---|\r\n"
    "D||:-2------0---:||----7b9r7--|\r\n"
    "A||:-0------2---:||-----------|\r\n"
    "E||:-x------3---:||-----5~----|\r\n"
    "\r\n"
    "d|--0--|\r\nB|--1--|\r\nG|--0--|\r\nD|--2--|\r\ng|--0--|\r\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  TabDocument fresh;
  InitFreshDocument(fresh);
  // The && chain stops at the first seed that cannot be written, and the exit code is then 1.
  const bool ok = WriteSeed(dir + "fresh.tab", Exported(fresh)) &&
                  WriteSeed(dir + "busy.tab", Exported(Busy(1))) &&
                  WriteSeed(dir + "three.tab", Exported(Busy(3))) &&
                  WriteSeed(dir + "foreign.txt", kForeign);
  return ok ? 0 : 1;
}
