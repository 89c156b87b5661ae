// A track's part: the pass over its bars that cuts the grid into the notes
// and rests of one voice (musicxml_export.h tells the rules), with the links
// between notes on one string (hammer-ons, pull-offs, slides, bends) found
// beforehand so that a note can carry the start of what the next one stops.
#include "files/musicxml_part.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/model/pitch.h"

namespace files::musicxml {
namespace {

// Turns the cells of one track into measures of notes and rests. The constructor of PartWriter
// first works out the pitches, what each column does and how notes on a string are linked; Write
// then goes through the bars in order, cuts each at the columns with a role and writes every piece
// as a chord or a rest. The column of the sounding chord is carried from piece to piece and across
// bar lines, so measures have to be written once and from first to last. ScoreBars makes the bars
// that the parts share.
const TrackCells kNoCells{};

// Marks a note with none before it on its string; MIDI notes end at 127, so no pitch is mistaken
// for it.
constexpr uint8_t kNoPitch = 255;

// What a column of the track holds, as the cutting into notes reads it.
enum ColumnRole : uint8_t {
  // The roles are bits, since one column can strike, stop and mark at once. WriteSegment lets a
  // strike win over a stop.
  kStrikes = 1,  // a fret or a muted string: a chord starts here
  kStops = 2,    // a stop string
  kMarks = 4,    // a track effect, a text's start or a repeat start inside the bar
};

// Links between a note and the one before it on its string.
enum NoteLink : uint8_t {
  // The three start bits are set on the earlier note of a pair, kSlideFromBefore on the later one.
  // A note in the middle of a run can carry both kinds.
  kStartsHammerOn = 1,
  kStartsPullOff = 2,
  kStartsSlide = 4,
  kSlideFromBefore = 8,  // the slide is written from the note before, not as scoop or plop
};

struct NoteValue {
  // The dots are counted in: a quarter with two dots is 4 + 2 + 1 = 7.
  int length;  // in sixteenths
  const char* type;
  int dots;
};

// The note values a length is made of, longest first.
constexpr NoteValue kNoteValues[] = {
    {112, "long", 2}, {96, "long", 1},  {64, "long", 0},   {56, "breve", 2},  {48, "breve", 1},
    {32, "breve", 0}, {28, "whole", 2}, {24, "whole", 1},  {16, "whole", 0},  {14, "half", 2},
    {12, "half", 1},  {8, "half", 0},   {7, "quarter", 2}, {6, "quarter", 1}, {4, "quarter", 0},
    {3, "eighth", 1}, {2, "eighth", 0}, {1, "16th", 0},
};

// The longest note value that fits in length (at least 1).
const NoteValue& LongestValueWithin(int length) {
  // The table runs from long to short, so the first value that fits is the largest. A length of 13
  // gives 12 here, and the caller comes back with the remaining 1.
  for (const NoteValue& value : kNoteValues) {
    if (value.length <= length) return value;
  }
  return kNoteValues[std::size(kNoteValues) - 1];
}

struct TimeSignature {
  int beats;
  int beat_type;
  bool operator==(const TimeSignature&) const = default;
};

// A bar of n sixteenths: n/4 quarters when that is whole, else n/2 eighths,
// else n sixteenths.
TimeSignature TimeOf(const ScoreBar& bar) {
  // Both ends belong to the bar. 16 columns give 4/4, 14 give 7/8 and 15 give 15/16.
  const int n = bar.last - bar.first + 1;
  if (n % 4 == 0) return {n / 4, 4};
  if (n % 2 == 0) return {n / 2, 8};
  return {n, 16};
}

// Indexed by note % 12, with C at 0. A black key takes the step below it and is marked in kSharp,
// so 1 is C sharp.
constexpr const char* kSteps[12] = {"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
constexpr bool kSharp[12] = {false, true,  false, true,  false, false,
                             true,  false, true,  false, true,  false};

// A MIDI note as step, sharp and octave (MIDI 60 is C4); notes below C0 are
// named in the octave of C0, the lowest MusicXML has.
struct PitchName {
  const char* step;
  bool sharp;
  int octave;
};

PitchName NameOf(int note) {
  note = std::clamp(note, 12, kHighestNote);
  // MIDI 40 is step 40 % 12 = 4, an E, in octave 40 / 12 - 1 = 2.
  return {kSteps[note % 12], kSharp[note % 12], note / 12 - 1};
}

class PartWriter {
 public:
  PartWriter(const TabDocument& doc, int t, int capo_fret, const std::vector<ScoreBar>& bars,
             XmlText& out)
      : doc_(doc),
        track_(t),
        bars_(bars),
        out_(out),
        cells_(doc.Cells[t] ? doc.Cells[t]->data() : kNoCells.data()),
        first_string_(FirstString(std::clamp<int>(doc.Strings[t], 4, 6))),
        last_column_(bars.empty() ? 0 : bars.back().last),
        capo_(ClampedCapo(capo_fret)) {
    // The strings come first because FindLinks compares the pitches that PrepareString stores. A
    // track without cells reads kNoCells and so comes out as rests.
    for (int s = first_string_; s <= 6; ++s) PrepareString(s);
    FindRoles();
    FindLinks();
  }

  void Write() {
    out_ << "<part id=\"P" << track_ << "\">\n";
    for (size_t i = 0; i < bars_.size(); ++i) WriteMeasure(i);
    out_ << "</part>\n";
  }

 private:
  // Columns and strings count from 1, the arrays in a cell and the cells themselves from 0.
  const TTabCell& Cell(int c) const { return cells_[c - 1]; }
  uint8_t Fret(int c, int s) const { return Cell(c).Fret[s - 1]; }
  uint8_t Effect(int c, int s) const { return Cell(c).Effect[s - 1]; }
  uint8_t Kind(int c) const { return FlagKind(doc_.ColumnFlags[c]); }
  // Seven slots a column let strings 1 to 6 be used as they are, with slot 0 left empty: column 3,
  // string 2 is 3 * 7 + 2 = 23.
  size_t At(int c, int s) const { return static_cast<size_t>(c) * 7 + static_cast<size_t>(s); }

  // The pitch and <technical> head of every fret of string s, made once.
  void PrepareString(int s) {
    // The open tuning leaves the capo out, as it is written as an element of its own, while the
    // pitches of the frets below have it added.
    open_tuning_[s] = std::clamp(OpenStringNote(doc_.Tuning[track_], s), 0, kHighestNote);
    // Strings are numbered from 1 within the track: when first_string_ is 3, string 6 is written
    // as number 4.
    const int number = s - first_string_ + 1;
    for (int fret = 0; fret <= 31; ++fret) {
      const int note = FretPitch(doc_.Tuning[track_], s, fret, capo_);
      pitch_[s][fret] = static_cast<uint8_t>(note);
      XmlText text(64);
      WritePitch(text, note);
      pitch_xml_[s][fret] = text.Take();
      XmlText technical(48);
      technical << "<string>" << number << "</string><fret>" << fret << "</fret>";
      technical_xml_[s][fret] = technical.Take();
    }
  }

  void FindRoles() {
    // Indexed by column from 1. A role of 0 means that nothing happens there and the piece before
    // runs on.
    roles_.assign(static_cast<size_t>(last_column_) + 2, 0);
    for (int c = 1; c <= last_column_; ++c) {
      const TTabCell& cell = Cell(c);
      uint8_t role = 0;
      for (int s = first_string_; s <= 6; ++s) {
        const uint8_t fret = cell.Fret[s - 1];
        if (IsFretValue(fret) || fret == kFretMuted) role |= kStrikes;
        if (fret == kFretStop) role |= kStops;
      }
      const uint8_t effect = cell.TrackEffect;
      // These are the effects WriteTrackEffect writes. One added there needs its letter here too,
      // or WriteMarks is not reached for it.
      if (effect == 'T' || effect == 'V' || effect == 'I') role |= kMarks;
      if (TextStartsAt(c, &TTabCell::TopLineChar) || TextStartsAt(c, &TTabCell::BottomLineChar)) {
        role |= kMarks;
      }
      if (Kind(c) == cfRepeatStart) role |= kMarks;
      roles_[c] = role;
    }
  }

  bool TextStartsAt(int c, uint8_t TTabCell::*line) const {
    // A text starts where a character follows an empty column. Testing for column 1 first keeps
    // Cell from being asked for column 0.
    return Cell(c).*line != 0 && (c == 1 || Cell(c - 1).*line == 0);
  }

  // One pass along each string: which note each hammer-on, pull-off, slide
  // and bend comes from.
  void FindLinks() {
    // Large enough for string 6 of the last column; At(last_column_ + 1, 0) is the first index
    // past it.
    links_.assign(At(last_column_ + 1, 0), 0);
    before_pitch_.assign(At(last_column_ + 1, 0), kNoPitch);
    for (int s = first_string_; s <= 6; ++s) {
      int last_note_column = 0;
      for (int c = 1; c <= last_column_; ++c) {
        const uint8_t fret = Fret(c, s);
        // A stop or a muted string breaks the chain, so the next note counts as having none before
        // it. Empty cells do not: fret 5, a gap, then fret 7 still makes a pair.
        if (fret == kFretStop || fret == kFretMuted) last_note_column = 0;
        if (!IsFretValue(fret)) continue;
        const int pitch = pitch_[s][fret - kFretBase];
        if (last_note_column != 0) {
          const int before = pitch_[s][Fret(last_note_column, s) - kFretBase];
          // Kept for every note that has one before it, whatever its effect; BendFromBefore reads
          // it later.
          before_pitch_[At(c, s)] = static_cast<uint8_t>(before);
          LinkToBefore(c, s, last_note_column, pitch - before);
        }
        last_note_column = c;
      }
    }
  }

  void LinkToBefore(int c, int s, int before_column, int rise) {
    uint8_t& before = links_[At(before_column, s)];
    switch (Effect(c, s)) {
      case 'h':
        before |= kStartsHammerOn;
        break;
      case 'p':
        before |= kStartsPullOff;
        break;
      case '/':
      case '\\':
        // A slide up needs a positive rise and a slide down a negative one. The test for 0 is
        // needed because a slide down on an unchanged pitch would pass the comparison, both sides
        // being false.
        if ((Effect(c, s) == '/') == (rise > 0) && rise != 0) {
          before |= kStartsSlide;
          // Without this bit WriteNotationsOfEffect writes the slide as a scoop or plop.
          links_[At(c, s)] |= kSlideFromBefore;
        }
        break;
      default:
        break;
    }
  }

  void WriteMeasure(size_t i) {
    const ScoreBar& bar = bars_[i];
    out_ << "<measure number=\"" << static_cast<int>(i + 1) << "\">\n";
    // The break is stored on the last column of the bar before, while MusicXML wants it in the
    // measure that opens the new line.
    if (i > 0 && Kind(bars_[i - 1].last) == cfStaffBreak) out_ << "<print new-system=\"yes\"/>\n";
    const TimeSignature time = TimeOf(bar);
    if (i == 0) {
      WriteFirstAttributes(time);
    } else if (!(time == TimeOf(bars_[i - 1]))) {
      // A time signature holds until the next one, so it is written again only where the bar's
      // length changes.
      out_ << "<attributes>";
      WriteTime(time);
      out_ << "</attributes>\n";
    }
    // The tempo is for the whole score, so the first part alone gives it; a stored 0 is written as
    // 120.
    if (i == 0 && track_ == 1) {
      out_ << "<sound tempo=\"" << (doc_.Tempo == 0 ? 120 : static_cast<int>(doc_.Tempo))
           << "\"/>\n";
    }
    // A repeat start further inside the bar is left to WriteMarks, which skips this column in
    // turn.
    if (Kind(bar.first) == cfRepeatStart) {
      out_ << "<barline location=\"left\"><repeat direction=\"forward\"/></barline>\n";
    }
    WriteBarContent(bar);
    WriteRightBarline(bar, i + 1 == bars_.size());
    out_ << "</measure>\n";
  }

  void WriteTime(const TimeSignature& time) {
    out_ << "<time><beats>" << time.beats << "</beats><beat-type>" << time.beat_type
         << "</beat-type></time>";
  }

  void WriteFirstAttributes(const TimeSignature& time) {
    // With 4 divisions a duration is simply a count of columns, and the other methods write it so.
    // Changing this number means scaling all of them.
    out_ << "<attributes>\n<divisions>4</divisions>\n<key><fifths>0</fifths></key>\n";
    WriteTime(time);
    out_ << "\n<clef><sign>TAB</sign></clef>\n<staff-details>\n<staff-lines>" << (7 - first_string_)
         << "</staff-lines>\n";
    for (int s = 6; s >= first_string_; --s) {
      out_ << "<staff-tuning line=\"" << (7 - s) << "\">";
      WriteTuning(open_tuning_[s]);
      out_ << "</staff-tuning>\n";
    }
    if (capo_ > 0) out_ << "<capo>" << capo_ << "</capo>\n";
    out_ << "</staff-details>\n</attributes>\n";
  }

  void WriteTuning(int note) {
    const PitchName name = NameOf(note);
    out_ << "<tuning-step>" << name.step << "</tuning-step>";
    if (name.sharp) out_ << "<tuning-alter>1</tuning-alter>";
    out_ << "<tuning-octave>" << name.octave << "</tuning-octave>";
  }

  void WriteRightBarline(const ScoreBar& bar, bool last_bar) {
    const bool repeat = Kind(bar.last) == cfRepeat;
    // Bars in the middle get no element of their own; the last bar is closed with the heavy line
    // even without a repeat.
    if (!repeat && !last_bar) return;
    out_ << "<barline location=\"right\"><bar-style>light-heavy</bar-style>";
    if (repeat) {
      // The bits above the low four hold the count, written one higher: a stored 1 goes out as 2
      // times.
      out_ << "<repeat direction=\"backward\" times=\"" << ((doc_.ColumnFlags[bar.last] >> 4) + 1)
           << "\"/>";
    }
    out_ << "</barline>\n";
  }

  // The bar cut at every column that strikes, stops or marks something.
  void WriteBarContent(const ScoreBar& bar) {
    // Each piece runs up to the column before the next one with a role. In a bar of columns 1 to
    // 16 with roles at 1, 5 and 9 the pieces are 1-4, 5-8 and 9-16. The first piece starts with
    // the bar, role or not.
    int start = bar.first;
    while (start <= bar.last) {
      int end = start;
      while (end < bar.last && roles_[end + 1] == 0) ++end;
      WriteSegment(bar, start, end);
      start = end + 1;
    }
  }

  void WriteSegment(const ScoreBar& bar, int start, int end) {
    // Marks go out ahead of the notes, as they take effect at their place in the measure.
    WriteMarks(bar, start);
    const uint8_t role = roles_[start];
    bool tied_from_before = false;
    // A stop string in a column that also strikes something ends nothing by itself, as the new
    // chord replaces the old one anyway.
    if (role & kStrikes) {
      sounding_ = start;
    } else if (role & kStops) {
      sounding_ = 0;
    } else {
      // Neither strike nor stop: the piece was cut by a bar line or a mark, so a chord still
      // sounding goes on with a tie.
      tied_from_before = sounding_ != 0;
    }
    const int length = end - start + 1;
    if (sounding_ == 0) {
      WriteRest(length, length == bar.last - bar.first + 1);
      return;
    }
    // The chord goes on unless the next column strikes or stops. Struck at 13 in a bar ending at
    // 16, with the next strike at 20, it is written for 13-16 and tied on, then for 17-19 without
    // a further tie.
    const bool tied_on = end < last_column_ && (roles_[end + 1] & (kStrikes | kStops)) == 0;
    WriteChord(length, tied_from_before, tied_on);
  }

  void WriteMarks(const ScoreBar& bar, int c) {
    if ((roles_[c] & kMarks) == 0) return;
    if (Kind(c) == cfRepeatStart && c != bar.first) {
      out_ << "<barline location=\"middle\"><repeat direction=\"forward\"/></barline>\n";
    }
    WriteTrackEffect(Cell(c));
    WriteWords(c, &TTabCell::TopLineChar, "above");
    WriteWords(c, &TTabCell::BottomLineChar, "below");
  }

  void WriteTrackEffect(const TTabCell& cell) {
    const int value = cell.TrackEffectValue;
    switch (cell.TrackEffect) {
      case 'T':
        // A tempo of 0 writes nothing, though its column has still cut the chord in two.
        if (value > 0) out_ << "<sound tempo=\"" << value << "\"/>\n";
        break;
      case 'V':
        // Dynamics count in percent of a forte, velocity 90.
        out_ << "<sound dynamics=\"";
        // In hundredths of a percent, with 45 added to round: 90 gives 10000 (100 percent), 127
        // gives 14111 (141.11 percent).
        out_.Hundredths((std::min(value, 127) * 10000 + 45) / 90);
        out_ << "\"/>\n";
        break;
      case 'I':
        // The id has to match the one WritePartList gave this track's instrument.
        out_ << "<sound><midi-instrument id=\"P" << track_ << "-I1\"><midi-program>"
             << ((value & 0x7F) + 1) << "</midi-program></midi-instrument></sound>\n";
        break;
      default:
        break;
    }
  }

  void WriteWords(int c, uint8_t TTabCell::*line, const char* placement) {
    if (!TextStartsAt(c, line)) return;
    std::string text;
    // A text is written whole where it starts, across bar lines and even past the song's last
    // column, so the limit is that of the grid.
    for (int k = c; k <= ColumnLimit && Cell(k).*line != 0; ++k) {
      text += static_cast<char>(Cell(k).*line);
    }
    out_ << "<direction placement=\"" << placement << "\"><direction-type><words>";
    out_.SongText(text);
    out_ << "</words></direction-type></direction>\n";
  }

  void WriteRest(int length, bool whole_bar) {
    // A rest for the full measure needs no note type, so a bar of any length takes a single
    // element. A mark inside an empty bar splits it and leads to the loop below.
    if (whole_bar) {
      out_ << "<note><rest measure=\"yes\"/><duration>" << length
           << "</duration><voice>1</voice></note>\n";
      return;
    }
    while (length > 0) {
      const NoteValue& value = LongestValueWithin(length);
      out_ << "<note><rest/><duration>" << value.length << "</duration><voice>1</voice><type>"
           << value.type << "</type>";
      for (int d = 0; d < value.dots; ++d) out_ << "<dot/>";
      out_ << "</note>\n";
      // 5 sixteenths become a quarter and a 16th; rests need no ties between them.
      length -= value.length;
    }
  }

  // The chord of column sounding_, for length sixteenths.
  void WriteChord(int length, bool tied_from_before, bool tied_on) {
    bool first_piece = true;
    while (length > 0) {
      const NoteValue& value = LongestValueWithin(length);
      // Taken off before the ties are worked out, so that a length above 0 below means another
      // piece follows. An untied chord of 5 is a quarter with a tie start, then a 16th with a tie
      // stop.
      length -= value.length;
      const bool tie_stop = tied_from_before || !first_piece;
      const bool tie_start = tied_on || length > 0;
      bool chord = false;
      for (int s = 6; s >= first_string_; --s) {
        const uint8_t fret = Fret(sounding_, s);
        // The cells are those of the column struck, not of the piece being written. Empty and stop
        // cells are passed over, and the first string written is the one without <chord/>.
        if (!IsFretValue(fret) && fret != kFretMuted) continue;
        WriteNote(s, fret, value, chord, tie_stop, tie_start);
        chord = true;
      }
      first_piece = false;
    }
  }

  void WriteNote(int s, uint8_t fret_byte, const NoteValue& value, bool chord, bool tie_stop,
                 bool tie_start) {
    const bool muted = fret_byte == kFretMuted;
    // A muted string has no fret, so it borrows the pitch and the fret number of the open string.
    const int fret = muted ? 0 : fret_byte - kFretBase;
    // Effects belong to the stroke, not to the notes it is tied on to.
    const uint8_t effect = tie_stop ? 0 : Effect(sounding_, s);
    out_ << (chord ? "<note><chord/>" : "<note>") << pitch_xml_[s][fret] << "<duration>"
         << value.length << "</duration>";
    // <tie> is for the sound and <tied> among the notations is for the drawn curve; MusicXML asks
    // for both, and for the elements of a note in this order.
    if (tie_stop) out_ << "<tie type=\"stop\"/>";
    if (tie_start) out_ << "<tie type=\"start\"/>";
    out_ << "<voice>1</voice><type>" << value.type << "</type>";
    for (int d = 0; d < value.dots; ++d) out_ << "<dot/>";
    // Both can hold at once: a muted string played softly is an x in parentheses.
    if (muted || effect == '(') {
      out_ << (effect == '(' ? "<notehead parentheses=\"yes\">" : "<notehead>")
           << (muted ? "x" : "normal") << "</notehead>";
    }
    out_ << "<notations>";
    if (tie_stop) out_ << "<tied type=\"stop\"/>";
    if (tie_start) out_ << "<tied type=\"start\"/>";
    // As with the effect, links go on the first piece alone, so a long note starts its slide or
    // hammer-on once.
    const uint8_t links = tie_stop ? 0 : links_[At(sounding_, s)];
    WriteNotationsOfEffect(effect, links);
    out_ << "<technical>" << technical_xml_[s][fret];
    if (links & kStartsHammerOn) out_ << "<hammer-on type=\"start\">H</hammer-on>";
    if (links & kStartsPullOff) out_ << "<pull-off type=\"start\">P</pull-off>";
    WriteTechnicalOfEffect(s, effect);
    out_ << "</technical></notations></note>\n";
  }

  // The effects written beside <technical>: slides, ornaments, articulations.
  void WriteNotationsOfEffect(uint8_t effect, uint8_t links) {
    // A note between two slides has both bits, so it ends the first slide and then starts the
    // next.
    if (links & kSlideFromBefore) out_ << "<slide type=\"stop\"/>";
    if (links & kStartsSlide) out_ << "<slide type=\"start\"/>";
    switch (effect) {
      case '/':
        if (!(links & kSlideFromBefore)) out_ << "<articulations><scoop/></articulations>";
        break;
      case '\\':
        if (!(links & kSlideFromBefore)) out_ << "<articulations><plop/></articulations>";
        break;
      case '~':
        out_ << "<ornaments><wavy-line type=\"start\"/><wavy-line type=\"stop\"/></ornaments>";
        break;
      case '{':
        out_ << "<ornaments><tremolo type=\"single\">3</tremolo></ornaments>";
        break;
      default:
        break;
    }
  }

  // The semitones a "b" cell rises from, or an "r" cell falls from, the
  // note before it on the string; a whole tone when that is not known.
  int BendFromBefore(int s, bool rising) const {
    const uint8_t before = before_pitch_[At(sounding_, s)];
    const int fret = Fret(sounding_, s);
    // A muted string has no pitch to measure from, so it takes the whole tone as well.
    if (before == kNoPitch || !IsFretValue(static_cast<uint8_t>(fret))) return 2;
    const int rise = pitch_[s][fret - kFretBase] - before;
    const int amount = rising ? rise : -rise;
    // A move the wrong way, or none, also counts as a whole tone. From 64 to 67 a rising bend
    // gives 3; from 64 to 62 it would be -2 and gives 2. The result is therefore at least 1.
    return amount > 0 ? amount : 2;
  }

  void WriteTechnicalOfEffect(int s, uint8_t effect) {
    switch (effect) {
      // These are written elsewhere in the note or stand for no effect. Left out of this list they
      // would reach the default and appear a second time as <other-technical>.
      case 0:
      case '(':
      case '/':
      case '\\':
      case '~':
      case '{':
        break;
      case 'h':
        out_ << "<hammer-on type=\"stop\"/>";
        break;
      case 'p':
        out_ << "<pull-off type=\"stop\"/>";
        break;
      case '^':
        out_ << "<bend><bend-alter>2</bend-alter></bend>";
        break;
      case 'b':
        out_ << "<bend shape=\"curved\"><bend-alter>" << BendFromBefore(s, true)
             << "</bend-alter></bend>";
        break;
      case 'r':
        // The minus is part of the text, which works because BendFromBefore returns a positive
        // number for falls too.
        out_ << "<bend><bend-alter>-" << BendFromBefore(s, false)
             << "</bend-alter><release/></bend>";
        break;
      case 'w':
        out_ << "<bend><bend-alter>-2</bend-alter><with-bar/></bend>";
        break;
      case '<':
        out_ << "<harmonic><natural/></harmonic>";
        break;
      case 't':
        out_ << "<tap/>";
        break;
      case 's':
        out_ << "<other-technical>slap</other-technical>";
        break;
      default:
        out_ << "<other-technical>";
        out_.SongText(std::string(1, static_cast<char>(effect)));
        out_ << "</other-technical>";
        break;
    }
  }

  // The document, the bars and the output are held by reference and must outlive the writer;
  // WritePart uses it up within one statement.
  const TabDocument& doc_;
  const int track_;
  const std::vector<ScoreBar>& bars_;
  XmlText& out_;
  const TTabCell* cells_;
  const int first_string_;
  const int last_column_;
  const int capo_;

  // Indexed by string, with slot 0 unused; the arrays below add the fret, 0 to 31, as the second
  // index.
  std::array<int, 7> open_tuning_{};
  std::array<std::array<uint8_t, 32>, 7> pitch_{};
  std::array<std::array<std::string, 32>, 7> pitch_xml_;
  std::array<std::array<std::string, 32>, 7> technical_xml_;
  std::vector<uint8_t> roles_;         // [column]
  std::vector<uint8_t> links_;         // [column * 7 + string]
  std::vector<uint8_t> before_pitch_;  // [column * 7 + string]
  int sounding_ = 0;                   // the column whose chord sounds, 0 for none
};

}  // namespace

std::vector<ScoreBar> ScoreBars(const TabDocument& doc) {
  const int end = doc.EndColumn(true);
  std::vector<ScoreBar> bars;
  int first = 1;
  for (int c = 1; c <= end; ++c) {
    // The end column closes a bar even without a bar line. With bar ends at 16 and 32 and the
    // song's end at 40 the bars are 1-16, 17-32 and 33-40, with no gaps. An end below 1 gives an
    // empty list.
    if (EndsBar(doc.ColumnFlags[c]) || c == end) {
      bars.push_back({first, c});
      first = c + 1;
    }
  }
  return bars;
}

void WritePitch(XmlText& out, int note) {
  const PitchName name = NameOf(note);
  out << "<pitch><step>" << name.step << "</step>";
  if (name.sharp) out << "<alter>1</alter>";
  out << "<octave>" << name.octave << "</octave></pitch>";
}

void WritePart(const TabDocument& doc, int t, int capo_fret, const std::vector<ScoreBar>& bars,
               XmlText& out) {
  // Each track gets a fresh writer, so no chord of one track sounds on into the next.
  PartWriter(doc, t, capo_fret, bars, out).Write();
}

}  // namespace files::musicxml
