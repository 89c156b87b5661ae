// MusicXML export: every song written follows the schema's element order and
// required attributes; the notes read back from the score strike the song's
// frets at the song's columns; durations, ties and rests; the effects; the
// track settings, bar signs and texts; song texts as XML; the .mxl container.
#include "files/musicxml_export.h"
#include "document/model/tab_document.h"
#include "files/musicxml_text.h"
#include "kdx_test_songs.h"
#include "musicxml_schema_rules.h"
#include "musicxml_score_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kordex_test {
using namespace ::files;
namespace {

constexpr uint8_t Fret(int n) {
  return static_cast<uint8_t>(kFretBase + n);
}

// One six-string track of two bars of 16 columns and nothing else.
TabDocument TwoBarSong() {
  TabDocument doc = FreshSong();
  std::fill(doc.ColumnFlags.begin(), doc.ColumnFlags.end(), cfNone);
  doc.ColumnFlags[16] = cfBarLine;
  doc.ColumnFlags[32] = cfBarLine;
  return doc;
}

// Every note effect on the first string, each after a note of its own a
// semitone below, and a muted string, a stop string and a chord.
TabDocument EffectSong() {
  TabDocument doc = TwoBarSong();
  const char effects[] = "hp/\\^brw~ts(<{v";
  int c = 1;
  for (const char* e = effects; *e != 0; ++e, c += 2) {
    doc.CellAt(1, c).Fret[0] = Fret(3);
    doc.CellAt(1, c + 1).Fret[0] = Fret(*e == 'p' || *e == '\\' || *e == 'r' ? 1 : 5);
    doc.CellAt(1, c + 1).Effect[0] = static_cast<uint8_t>(*e);
  }
  doc.CellAt(1, c).Fret[5] = kFretMuted;
  doc.CellAt(1, c + 1).Fret[5] = kFretStop;
  doc.CellAt(1, c + 2).Fret[4] = Fret(2);
  doc.CellAt(1, c + 2).Fret[3] = Fret(2);
  for (int k = 48; k <= ColumnLimit; k += 16) doc.ColumnFlags[k] = cfBarLine;
  return doc;
}

std::unique_ptr<XmlElement> Exported(const TabDocument& doc) {
  return ReadXml(RenderMusicXml(doc));
}

std::vector<const XmlElement*> Parts(const XmlElement& score) {
  return score.All("part");
}

// The notes track t strikes, as (column, Kordex string, fret byte), from the
// song and from the score.
using Strike = std::tuple<int, int, int>;

std::set<Strike> SongStrikes(const TabDocument& doc, int t, int last_column) {
  std::set<Strike> strikes;
  for (int c = 1; c <= last_column; ++c) {
    for (int s = 7 - doc.Strings[t]; s <= 6; ++s) {
      const uint8_t fret = doc.CellAt(t, c).Fret[s - 1];
      if (IsFretValue(fret) || fret == kFretMuted) strikes.insert({c, s, fret});
    }
  }
  return strikes;
}

std::set<Strike> ScoreStrikes(const ReadPart& part, int strings) {
  std::set<Strike> strikes;
  for (const ReadNote& n : part.notes) {
    if (n.rest || n.tied_from_before) continue;
    const bool muted =
        Find(n.element, "notehead") != nullptr && Find(n.element, "notehead")->text == "x";
    strikes.insert(
        {n.column, 7 - strings + n.string_number - 1, muted ? kFretMuted : kFretBase + n.fret});
  }
  return strikes;
}

TEST(MusicXmlExport, FollowsTheSchemaForEverySong) {
  struct Case {
    const char* name;
    TabDocument doc;
  };
  Case cases[] = {{"fresh", FreshSong()},
                  {"rich", RichSong()},
                  {"dense", DenseSong()},
                  {"effects", EffectSong()}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.doc.Capo = {0, 2, 0, 5, 0};
    const auto score = Exported(c.doc);
    ASSERT_EQ(score->name, "score-partwise");
    EXPECT_EQ(score->Attribute("version"), "4.0");
    EXPECT_EQ(SchemaProblems(*score), "");
  }
}

TEST(MusicXmlExport, IdReferencesPointAtDeclaredInstruments) {
  const auto score = Exported(RichSong());
  std::set<std::string> instruments;
  for (const XmlElement* part : score->Child("part-list")->All("score-part")) {
    instruments.insert(part->Child("score-instrument")->Attribute("id"));
  }
  EXPECT_EQ(instruments, (std::set<std::string>{"P1-I1", "P2-I1", "P3-I1", "P4-I1"}));
  std::function<void(const XmlElement&)> check = [&](const XmlElement& e) {
    if (e.name == "midi-instrument") {
      EXPECT_EQ(instruments.count(e.Attribute("id")), 1u);
    }
    for (const auto& child : e.children) check(*child);
  };
  check(*score);
}

TEST(MusicXmlExport, NotesReadBackStrikeTheSongsFretsAtItsColumns) {
  // The differences allowed: none for frets and muted strings; b and r cells
  // are notes like the others. Measures are as long as the song's bars.
  for (const TabDocument& doc : {RichSong(), DenseSong(), EffectSong()}) {
    const auto score = Exported(doc);
    const std::vector<const XmlElement*> parts = Parts(*score);
    ASSERT_EQ(static_cast<int>(parts.size()), doc.TrackCount);
    const int end = doc.EndColumn(true);
    for (int t = 1; t <= doc.TrackCount; ++t) {
      SCOPED_TRACE(t);
      const ReadPart part = ReadPartNotes(*parts[t - 1]);
      const std::set<Strike> want = SongStrikes(doc, t, end);
      const std::set<Strike> got = ScoreStrikes(part, doc.Strings[t]);
      EXPECT_EQ(got, want);
      int first = 1;
      size_t bar = 0;
      for (int c = 1; c <= end; ++c) {
        if (!EndsBar(doc.ColumnFlags[c]) && c != end) continue;
        ASSERT_LT(bar, part.measure_lengths.size());
        EXPECT_EQ(part.measure_lengths[bar++], c - first + 1) << "bar ending at " << c;
        first = c + 1;
      }
      EXPECT_EQ(bar, part.measure_lengths.size());
    }
  }
}

// (measure, length, type, rest, tied from before, tied on) of the notes of
// the first string, and the rests.
using Piece = std::tuple<int, int, std::string, bool, bool, bool>;

std::vector<Piece> Pieces(const TabDocument& doc) {
  const auto score = Exported(doc);
  std::vector<Piece> pieces;
  for (const ReadNote& n : ReadPartNotes(*Parts(*score)[0]).notes) {
    const XmlElement* type = n.element->Child("type");
    pieces.emplace_back(n.measure, n.length, type ? type->text : "", n.rest, n.tied_from_before,
                        n.tied_on);
  }
  return pieces;
}

TEST(MusicXmlExport, NotesLastUntilTheNextStrikeTiedOverBarLinesAndRestsFillTheGaps) {
  TabDocument doc = TwoBarSong();
  doc.CellAt(1, 3).Fret[0] = Fret(5);     // sounds 3..18: 14 + 2 over the bar line
  doc.CellAt(1, 19).Fret[0] = kFretStop;  // silence 19..23
  doc.CellAt(1, 24).Fret[0] = Fret(7);    // to the end of the song: 9 = 8 + 1
  const std::vector<Piece> want = {
      {1, 2, "eighth", true, false, false}, {1, 14, "half", false, false, true},
      {2, 2, "eighth", false, true, false}, {2, 4, "quarter", true, false, false},
      {2, 1, "16th", true, false, false},   {2, 8, "half", false, false, true},
      {2, 1, "16th", false, true, false},
  };
  EXPECT_EQ(Pieces(doc), want);
  // The double-dotted half.
  const auto score = Exported(doc);
  EXPECT_EQ(ReadPartNotes(*Parts(*score)[0]).notes[1].element->All("dot").size(), 2u);
}

TEST(MusicXmlExport, AnEmptyBarIsOneMeasureRestAndATrackEffectTiesTheChordOn) {
  TabDocument doc = TwoBarSong();
  doc.CellAt(1, 17).Fret[2] = Fret(0);
  doc.CellAt(1, 17).Fret[3] = Fret(2);
  doc.CellAt(1, 25).TrackEffect = 'T';
  doc.CellAt(1, 25).TrackEffectValue = 90;
  const auto score = Exported(doc);
  const ReadPart part = ReadPartNotes(*Parts(*score)[0]);
  ASSERT_EQ(part.notes.size(), 5u);
  EXPECT_EQ(part.notes[0].element->Child("rest")->Attribute("measure"), "yes");
  // Two strings of one column: one chord, struck, then tied on past the tempo change.
  EXPECT_FALSE(part.notes[1].element->Has("chord"));
  EXPECT_TRUE(part.notes[2].element->Has("chord"));
  EXPECT_EQ(part.notes[1].length, 8);
  EXPECT_TRUE(part.notes[1].tied_on && part.notes[3].tied_from_before);
  EXPECT_EQ(part.notes[3].column, 25);
  const XmlElement* second = Parts(*score)[0]->All("measure")[1];
  const auto sounds = second->All("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]->Attribute("tempo"), "90");
}

// The note of the first string at column c.
const XmlElement* NoteAt(const ReadPart& part, int c) {
  for (const ReadNote& n : part.notes) {
    if (n.column == c && n.string_number == 1 && !n.tied_from_before) return n.element;
  }
  return nullptr;
}

TEST(MusicXmlExport, EffectsAsMusicXmlNamesThem) {
  struct Case {
    char effect;
    const char* on_note;    // a path under the note that must exist
    const char* value;      // its text or its "type" attribute, "" for any
    const char* on_before;  // a path under the note before, "" for none
  };
  const Case cases[] = {
      {'h', "notations/technical/hammer-on", "stop", "notations/technical/hammer-on"},
      {'p', "notations/technical/pull-off", "stop", "notations/technical/pull-off"},
      {'/', "notations/slide", "stop", "notations/slide"},
      {'\\', "notations/slide", "stop", "notations/slide"},
      {'^', "notations/technical/bend/bend-alter", "2", ""},
      {'b', "notations/technical/bend/bend-alter", "2", ""},
      {'r', "notations/technical/bend/release", "", ""},
      {'w', "notations/technical/bend/with-bar", "", ""},
      {'~', "notations/ornaments/wavy-line", "start", ""},
      {'t', "notations/technical/tap", "", ""},
      {'s', "notations/technical/other-technical", "slap", ""},
      {'(', "notehead", "normal", ""},
      {'<', "notations/technical/harmonic/natural", "", ""},
      {'{', "notations/ornaments/tremolo", "3", ""},
      {'v', "notations/technical/other-technical", "v", ""},
  };
  const TabDocument doc = EffectSong();
  const auto score = Exported(doc);
  const ReadPart part = ReadPartNotes(*Parts(*score)[0]);
  int c = 2;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.effect);
    ASSERT_EQ(doc.CellAt(1, c).Effect[0], k.effect);
    const XmlElement* note = NoteAt(part, c);
    ASSERT_NE(note, nullptr);
    const XmlElement* found = Find(note, k.on_note);
    ASSERT_NE(found, nullptr);
    if (*k.value != 0) {
      EXPECT_TRUE(found->text == k.value || found->Attribute("type") == k.value) << found->text;
    }
    if (*k.on_before != 0) {
      const XmlElement* start = Find(NoteAt(part, c - 1), k.on_before);
      ASSERT_NE(start, nullptr);
      EXPECT_EQ(start->Attribute("type"), "start");
    }
    c += 2;
  }
  // How "b" and "r" cells are told from a struck bend: a struck bend ("^")
  // is a plain <bend>; a "b" cell's bend is shape="curved"; an "r" cell's
  // bend holds <release/> and falls by the semitones below the note before.
  EXPECT_EQ(Find(NoteAt(part, 10), "notations/technical/bend")->Attribute("shape"), "");
  EXPECT_EQ(Find(NoteAt(part, 12), "notations/technical/bend")->Attribute("shape"), "curved");
  EXPECT_EQ(Find(NoteAt(part, 14), "notations/technical/bend/bend-alter")->text, "-2");
  EXPECT_EQ(Find(NoteAt(part, 24), "notehead")->Attribute("parentheses"), "yes");
  // The muted string: an x notehead on the open string.
  const ReadNote* muted = nullptr;
  for (const ReadNote& n : part.notes) {
    if (n.string_number == 6 && !n.rest) muted = &n;
  }
  ASSERT_NE(muted, nullptr);
  EXPECT_EQ(Find(muted->element, "notehead")->text, "x");
  EXPECT_EQ(muted->fret, 0);
  EXPECT_EQ(Find(muted->element, "pitch/step")->text, "E");
  EXPECT_EQ(Find(muted->element, "pitch/octave")->text, "2");
}

TEST(MusicXmlExport, ASlideAgainstThePitchesOrWithoutANoteBeforeSlidesIntoTheNote) {
  TabDocument doc = TwoBarSong();
  doc.CellAt(1, 1).Fret[0] = Fret(7);
  doc.CellAt(1, 1).Effect[0] = '\\';  // nothing before: from above
  doc.CellAt(1, 2).Fret[0] = Fret(9);
  doc.CellAt(1, 2).Effect[0] = '\\';  // rises from 7 although marked down
  doc.CellAt(1, 3).Fret[1] = Fret(4);
  doc.CellAt(1, 3).Effect[1] = '/';  // nothing before on string 2: from below
  const auto score = Exported(doc);
  const ReadPart part = ReadPartNotes(*Parts(*score)[0]);
  EXPECT_NE(Find(NoteAt(part, 1), "notations/articulations/plop"), nullptr);
  EXPECT_EQ(Find(NoteAt(part, 1), "notations/slide"), nullptr);
  EXPECT_NE(Find(NoteAt(part, 2), "notations/articulations/plop"), nullptr);
  const ReadNote& third = part.notes.back();
  EXPECT_EQ(third.string_number, 2);
  EXPECT_NE(Find(third.element, "notations/articulations/scoop"), nullptr);
}

TEST(MusicXmlExport, TrackSettingsBarSignsAndTexts) {
  TabDocument doc = TwoBarSong();
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  doc.ColumnFlags[16] = 2 * 16 + cfRepeat;
  doc.ColumnFlags[17] = cfRepeatStart;
  doc.ColumnFlags[20] = cfRepeatStart;  // inside the bar
  doc.ColumnFlags[32] = cfStaffBreak;
  doc.ColumnFlags[44] = cfBarLine;  // a bar of 12: 3/4
  doc.Title = "Tom & Jerry <live>";
  doc.Author = "Ann";
  doc.Comments = "one\r\ntwo";
  doc.Tempo = 140;
  doc.Strings[2] = 5;
  doc.Banjo[2] = true;
  doc.Tuning[2] = {0, 0, 3, 4, 5, 5, 27};  // open G: D3 G3 B3 D4 and the drone G4
  doc.Instrument[2] = 105;
  doc.Volume[2] = 127;
  doc.Volume[1] = 64;
  doc.CellAt(2, 44).Fret[1] = Fret(0);
  doc.CellAt(1, 5).TopLineChar = 'A';
  doc.CellAt(1, 6).TopLineChar = 'm';
  doc.CellAt(1, 9).BottomLineChar = 'x';
  doc.CellAt(1, 7).TrackEffect = 'V';
  doc.CellAt(1, 7).TrackEffectValue = 45;
  doc.CellAt(1, 8).TrackEffect = 'I';
  doc.CellAt(1, 8).TrackEffectValue = 0x80 | 33;

  doc.Capo[1] = 3;
  const auto score = Exported(doc);
  EXPECT_EQ(SchemaProblems(*score), "");
  EXPECT_EQ(Find(score.get(), "work/work-title")->text, "Tom & Jerry <live>");
  EXPECT_EQ(Find(score.get(), "identification/creator")->text, "Ann");
  EXPECT_EQ(Find(score.get(), "identification/creator")->Attribute("type"), "composer");
  EXPECT_EQ(Find(score.get(), "identification/miscellaneous/miscellaneous-field")->text,
            "one\ntwo");
  const auto score_parts = score->Child("part-list")->All("score-part");
  EXPECT_EQ(Find(score_parts[1], "midi-instrument/midi-program")->text, "106");
  EXPECT_EQ(Find(score_parts[1], "midi-instrument/volume")->text, "100");
  EXPECT_EQ(Find(score_parts[0], "midi-instrument/volume")->text, "50.39");

  const auto p1 = Parts(*score)[0]->All("measure");
  const auto p2 = Parts(*score)[1]->All("measure");
  ASSERT_EQ(p1.size(), 3u);
  EXPECT_EQ(Find(p1[0], "sound")->Attribute("tempo"), "140");
  EXPECT_EQ(Find(p1[0], "attributes/clef/sign")->text, "TAB");
  EXPECT_EQ(Find(p1[0], "attributes/divisions")->text, "4");
  EXPECT_EQ(Find(p1[0], "attributes/staff-details/capo")->text, "3");
  EXPECT_EQ(Find(p2[0], "attributes/staff-details/staff-lines")->text, "5");
  // The banjo's strings from the bottom line: D3 G3 B3 D4 and the drone G4.
  std::vector<std::string> tuning;
  for (const XmlElement* line : Find(p2[0], "attributes/staff-details")->All("staff-tuning")) {
    tuning.push_back(line->Attribute("line") + Find(line, "tuning-step")->text +
                     Find(line, "tuning-octave")->text);
  }
  EXPECT_EQ(tuning, (std::vector<std::string>{"1G4", "2D3", "3G3", "4B3", "5D4"}));
  // Bar signs: the backward repeat plays 3 times in all, the forward repeats,
  // the new system after the staff break, the 3/4 bar.
  const XmlElement* right = p1[0]->All("barline").back();
  EXPECT_EQ(right->Attribute("location"), "right");
  EXPECT_EQ(Find(right, "repeat")->Attribute("direction"), "backward");
  EXPECT_EQ(Find(right, "repeat")->Attribute("times"), "3");
  const auto second_bar_lines = p1[1]->All("barline");
  ASSERT_EQ(second_bar_lines.size(), 2u);
  EXPECT_EQ(second_bar_lines[0]->Attribute("location"), "left");
  EXPECT_EQ(second_bar_lines[1]->Attribute("location"), "middle");
  EXPECT_EQ(Find(p1[2], "print")->Attribute("new-system"), "yes");
  EXPECT_EQ(Find(p1[2], "attributes/time/beats")->text, "3");
  EXPECT_EQ(Find(p1[2], "attributes/time/beat-type")->text, "4");
  // Texts, volume and instrument changes in the first bar.
  std::vector<std::string> marks;
  for (const auto& item : p1[0]->children) {
    if (item->name == "direction") {
      marks.push_back(item->Attribute("placement") + ":" +
                      Find(item.get(), "direction-type/words")->text);
    } else if (item->name == "sound" && item->attributes.count("dynamics")) {
      marks.push_back("dynamics:" + item->Attribute("dynamics"));
    } else if (item->name == "sound" && item->Has("midi-instrument")) {
      marks.push_back("program:" + Find(item.get(), "midi-instrument/midi-program")->text);
    }
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"above:Am", "dynamics:50", "program:34", "below:x"}));
}

TEST(MusicXmlExport, SongTextsBecomeEscapedUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&apos;"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},  // UTF-8 stays
      {"caf\xE9", "caf\xC3\xA9"},      // one byte a character
      {"\x1B[2J\x7F", "?[2J?"},        // controls XML cannot hold
      {"a\x85", "a?"},                 // a C1 control byte
      {"one\r\ntwo\tthree", "one\ntwo\tthree"},
  };
  for (const auto& [text, xml] : cases) EXPECT_EQ(SongTextAsXml(text), xml) << text;
}

// The entries of a zip archive, read with zlib: name, method, data.
struct ZipRead {
  std::string name;
  int method;
  std::string data;
};

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

std::vector<ZipRead> ReadZip(const std::vector<uint8_t>& zip) {
  std::vector<ZipRead> entries;
  // The end record, then the central directory it points at.
  const size_t end = zip.size() - 22;
  EXPECT_EQ(Le(zip, end, 4), 0x06054B50u);
  size_t at = Le(zip, end + 16, 4);
  for (uint32_t i = 0; i < Le(zip, end + 10, 2); ++i) {
    EXPECT_EQ(Le(zip, at, 4), 0x02014B50u);
    const int method = static_cast<int>(Le(zip, at + 10, 2));
    const uint32_t crc = Le(zip, at + 16, 4);
    const uint32_t packed = Le(zip, at + 20, 4);
    const uint32_t size = Le(zip, at + 24, 4);
    const uint32_t name_length = Le(zip, at + 28, 2);
    const uint32_t local = Le(zip, at + 42, 4);
    std::string name(zip.begin() + at + 46, zip.begin() + at + 46 + name_length);
    at += 46 + name_length;
    EXPECT_EQ(Le(zip, local, 4), 0x04034B50u);
    EXPECT_EQ(Le(zip, local + 28, 2), 0u) << "no extra field";
    const size_t data = local + 30 + Le(zip, local + 26, 2);
    std::string out(size, '\0');
    if (method == 0) {
      std::copy(zip.begin() + data, zip.begin() + data + size, out.begin());
    } else {
      z_stream stream{};
      inflateInit2(&stream, -MAX_WBITS);
      stream.next_in = const_cast<Bytef*>(zip.data() + data);
      stream.avail_in = packed;
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = size;
      EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
      inflateEnd(&stream);
    }
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(out.data()), size), crc) << name;
    entries.push_back({name, method, out});
  }
  return entries;
}

TEST(MusicXmlExport, CompressedFileIsTheMusicXmlContainer) {
  const TabDocument doc = RichSong();
  const std::vector<ZipRead> entries = ReadZip(RenderMusicXmlFile(doc, true));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "mimetype");
  EXPECT_EQ(entries[0].method, 0);
  EXPECT_EQ(entries[0].data, "application/vnd.recordare.musicxml");
  EXPECT_EQ(entries[1].name, "META-INF/container.xml");
  const auto container = ReadXml(entries[1].data);
  EXPECT_EQ(SchemaProblems(*container), "");
  EXPECT_EQ(Find(container.get(), "rootfiles/rootfile")->Attribute("full-path"), entries[2].name);
  EXPECT_EQ(entries[2].method, 8);
  EXPECT_EQ(entries[2].data, RenderMusicXml(doc));
}

TEST(MusicXmlExport, WritesPlainOrCompressedByTheNameAndSaysWhenItCannot) {
  const TempDir dir;
  const TabDocument doc = EffectSong();
  for (const char* name : {"song.musicxml", "song.MXL", "song.xml"}) {
    const std::string path = dir.File(name);
    ASSERT_TRUE(ExportMusicXmlFile(doc, path).Ok());
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, RenderMusicXmlFile(doc, IsCompressedMusicXmlName(name))) << name;
  }
  EXPECT_TRUE(IsCompressedMusicXmlName("a.Mxl"));
  EXPECT_FALSE(IsCompressedMusicXmlName("mxl"));
  const std::string missing = dir.File("no/such/folder/song.musicxml");
  const ExportResult failed = ExportMusicXmlFile(doc, missing);
  EXPECT_EQ(failed.message.text.rfind("Error creating file: " + missing, 0), 0u);
}

}  // namespace
}  // namespace kordex_test
