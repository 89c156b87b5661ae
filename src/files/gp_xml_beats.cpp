// Beats and notes of a score.gpif. Effects live in a note's or a beat's
// Properties (name="Fret", name="Slide", ...) or in elements of their own
// (Tie, Vibrato, Accent, ...).
#include "files/gp_xml_beats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/gp_xml_text.h"

namespace files::gp {
namespace {

// A bend's offsets run 0..100 across the note; the song's points 0..60.
constexpr double kBendOffsetScale = 60.0 / 100.0;
// Ticks has factors for one and two dots only; higher counts are held to two.
constexpr int kMostDots = 2;

// Slide flags: shift and legato slides lead to the next note.
constexpr int kSlideShift = 0x01;
constexpr int kSlideLegato = 0x02;
constexpr int kSlideOutDown = 0x04;
constexpr int kSlideOutUp = 0x08;
constexpr int kSlideInFromBelow = 0x10;
constexpr int kSlideInFromAbove = 0x20;

// The remaining bits of the Accent number are treated as accents, whatever their strength.
constexpr int kAccentStaccato = 0x01;

// Whole is 3840 ticks and 128th is 30, both without remainder. A missing or unknown name counts as
// a quarter.
int NoteValueTicks(std::string_view value) {
  struct Length {
    const char* name;
    int ticks;
  };
  static constexpr Length kLengths[] = {
      {"Whole", kTicksPerQuarter * 4}, {"Half", kTicksPerQuarter * 2},
      {"Quarter", kTicksPerQuarter},   {"Eighth", kTicksPerQuarter / 2},
      {"16th", kTicksPerQuarter / 4},  {"32nd", kTicksPerQuarter / 8},
      {"64th", kTicksPerQuarter / 16}, {"128th", kTicksPerQuarter / 32},
  };
  for (const Length& length : kLengths) {
    if (value == length.name) return length.ticks;
  }
  return kTicksPerQuarter;
}

// A note keeps one slide kind, so the order of the tests is the priority: a slide to the next note
// wins over sliding in, and sliding in over sliding out. Flags 0x12 give kToNext and 0x14 give
// kInFromBelow.
SlideKind Slide(int flags) {
  if (flags & (kSlideShift | kSlideLegato)) return SlideKind::kToNext;
  if (flags & kSlideInFromBelow) return SlideKind::kInFromBelow;
  if (flags & kSlideInFromAbove) return SlideKind::kInFromAbove;
  if (flags & kSlideOutDown) return SlideKind::kOutDown;
  if (flags & kSlideOutUp) return SlideKind::kOutUp;
  return SlideKind::kNone;
}

// An offset of 25 becomes position 15 and 100 becomes 60; anything outside the note is moved to
// its edge.
int BendPosition(double offset) {
  return static_cast<int>(std::lround(std::clamp(offset, 0.0, 100.0) * kBendOffsetScale));
}

// The unit stays the same, so 100 is two semitones in the song. The clamp keeps the rounded value
// well inside an int.
int BendValue(double value) {
  return static_cast<int>(std::lround(std::clamp(value, -1000.0, 1000.0)));
}

// A bend's properties as the note lists them.
struct BendProperties {
  bool bended = false;
  double origin_offset = 0, origin = 0;
  bool has_middle = false;
  // -1 marks a second offset that was not given; MakeBend then uses the first one alone.
  double middle = 0, middle_offset1 = 50, middle_offset2 = -1;
  double destination_offset = 100, destination = 0;
};

// The origin, the middle (held between its two offsets) and the destination.
Bend MakeBend(const BendProperties& from) {
  Bend bend;
  bend.points.push_back({BendPosition(from.origin_offset), BendValue(from.origin)});
  if (from.has_middle) {
    const int middle = BendValue(from.middle);
    const int first = BendPosition(from.middle_offset1);
    // Offsets 30 and 60 give positions 18 and 36 with the same value, a held plateau. Equal
    // positions, or no second offset, give a single middle point.
    const int second = from.middle_offset2 < 0 ? first : BendPosition(from.middle_offset2);
    bend.points.push_back({first, middle});
    if (second != first) bend.points.push_back({second, middle});
  }
  bend.points.push_back({BendPosition(from.destination_offset), BendValue(from.destination)});
  return bend;
}

// A missing number reads as 0. Infinities and NaN become 0 too, because a NaN would pass through
// the clamps and has no defined rounding.
double FloatOf(pugi::xml_node property) {
  const double value = property.child("Float").text().as_double(0);
  return std::isfinite(value) ? value : 0;
}

// Reads a bend's property; false when name is none of them.
bool ReadBendProperty(std::string_view name, pugi::xml_node property, BendProperties& bend) {
  if (name == "Bended") {
    bend.bended = true;
  } else if (name == "BendOriginOffset") {
    bend.origin_offset = FloatOf(property);
  } else if (name == "BendOriginValue") {
    bend.origin = FloatOf(property);
  } else if (name == "BendMiddleValue") {
    bend.has_middle = true;
    bend.middle = FloatOf(property);
  } else if (name == "BendMiddleOffset1") {
    bend.middle_offset1 = FloatOf(property);
  } else if (name == "BendMiddleOffset2") {
    bend.middle_offset2 = FloatOf(property);
  } else if (name == "BendDestinationOffset") {
    bend.destination_offset = FloatOf(property);
  } else if (name == "BendDestinationValue") {
    bend.destination = FloatOf(property);
  } else {
    return false;
  }
  return true;
}

// One pass over the note's properties (a score holds many notes).
// Returns whether the note is tapped, which the song keeps on the beat.
bool ReadNoteProperties(pugi::xml_node properties, int strings, Note& note) {
  bool tapped = false;
  // Collected over the whole loop, because the values may stand before or after the Bended
  // property.
  BendProperties bend;
  for (pugi::xml_node property : properties.children("Property")) {
    const std::string_view name = property.attribute("name").value();
    if (name == "String") {
      // The score counts strings from 0 at the lowest, the song from 1 at the highest: on 6
      // strings, 5 becomes 1 and 0 becomes 6. A missing number reads as -1 and gives 7, beyond the
      // track. The clamp keeps the subtraction from overflowing.
      note.string = strings - std::clamp(property.child("String").text().as_int(-1), -1, 64);
    } else if (name == "Fret") {
      // Held to what a file of versions 3-5 can hold (a signed byte).
      note.fret = std::clamp(property.child("Fret").text().as_int(0), -128, 127);
    } else if (name == "Muted") {
      note.dead = true;
    } else if (name == "HopoOrigin") {
      note.hammer = true;
    } else if (name == "Slide") {
      note.slide = Slide(property.child("Flags").text().as_int(0));
    } else if (name == "HarmonicType") {
      note.harmonic = ChildText(property, "HType") != "NoHarmonic";
    } else if (name == "PalmMuted") {
      note.palm_mute = true;
    } else if (name == "Tapped") {
      tapped = true;
    } else {
      // The result is not needed here: a name that is no bend property either is simply passed
      // over.
      ReadBendProperty(name, property, bend);
    }
  }
  // Without Bended the note keeps an empty bend, even if offsets or values were listed.
  if (bend.bended) note.bend = MakeBend(bend);
  return tapped;
}

// Fills the note from its child elements and hands the tapped mark back, since a Note has no field
// for it; ReadNotes puts it on the beat.
bool ReadNote(pugi::xml_node node, int strings, Note& note) {
  note.string = strings + 1;  // no string: beyond the track, left out
  bool tapped = false;
  for (pugi::xml_node child : node.children()) {
    const std::string_view name = child.name();
    if (name == "Properties") {
      tapped = ReadNoteProperties(child, strings, note);
    } else if (name == "Tie") {
      // Only the note a tie arrives at is tied; one that merely starts a tie is struck as usual.
      note.tied = child.attribute("destination").as_bool();
    } else if (name == "AntiAccent") {
      note.ghost = true;
    } else if (name == "Vibrato") {
      note.vibrato = true;
    } else if (name == "Accent") {
      const int accent = child.text().as_int(0);
      // The bits are independent: 1 is staccato alone, 8 an accent alone and 9 both.
      note.accent = (accent & ~kAccentStaccato) != 0;
      note.staccato = (accent & kAccentStaccato) != 0;
    } else if (name == "Trill") {
      note.trill = true;
    } else if (name == "LetRing") {
      note.let_ring = true;
    } else if (name == "LeftFingering" || name == "RightFingering") {
      note.fingering = true;
    }
  }
  return tapped;
}

void ReadBeatProperties(pugi::xml_node properties, Beat& beat) {
  for (pugi::xml_node property : properties.children("Property")) {
    const std::string_view name = property.attribute("name").value();
    if (name == "Brush") {
      const std::string_view direction = ChildText(property, "Direction");
      // Any other direction leaves the beat without a stroke.
      if (direction == "Up" || direction == "Down") {
        beat.stroke = direction == "Up" ? Stroke::kUp : Stroke::kDown;
        beat.stroke_speed = true;  // a stroke always has its speed
      }
    } else if (name == "PickStroke") {
      beat.stroke_speed = true;
    } else if (name == "Slapped") {
      // A beat holds one slap kind, so the last of Slapped and Popped wins, and a tapped note read
      // later by ReadNotes replaces either.
      beat.slap = SlapKind::kSlap;
    } else if (name == "Popped") {
      beat.slap = SlapKind::kPop;
    } else if (name == "WhammyBar") {
      beat.tremolo_bar = true;
    }
  }
}

// The parts of a beat element, found in one pass; its effects read into
// beat on the way.
struct BeatParts {
  pugi::xml_node rhythm;
  std::string_view notes;
  bool grace = false;
  bool tremolo = false;
};

// Only remembers the rhythm reference and the note ids; ReadBeat resolves them afterwards, so the
// order of the child elements does not matter.
BeatParts ReadBeatParts(pugi::xml_node node, Beat& beat) {
  BeatParts parts;
  for (pugi::xml_node child : node.children()) {
    const std::string_view name = child.name();
    if (name == "Rhythm") {
      parts.rhythm = child;
    } else if (name == "Notes") {
      // A view into the parsed document's own text, valid only as long as that document is.
      parts.notes = child.child_value();
    } else if (name == "Properties") {
      ReadBeatProperties(child, beat);
    } else if (name == "FreeText") {
      beat.text = Utf8ToWindows1252(child.child_value());
    } else if (name == "GraceNotes") {
      parts.grace = true;
    } else if (name == "Tremolo") {
      parts.tremolo = true;
    } else if (name == "Whammy") {
      beat.tremolo_bar = true;
    }
  }
  return parts;
}

// Marks the notes of beat that pending grace notes lead to: the note of the
// same string, else the first.
void MarkGrace(std::vector<int>& grace_strings, Beat& beat) {
  // A beat without notes leaves the strings pending, so grace notes before a rest reach the next
  // beat that sounds.
  if (grace_strings.empty() || beat.notes.empty()) return;
  // Grace notes on strings 1 and 2 before a beat on strings 2 and 3 both mark the note on string
  // 2: one as the first listed, the other as the same string.
  for (const int string : grace_strings) {
    auto same = std::find_if(beat.notes.begin(), beat.notes.end(),
                             [&](const Note& note) { return note.string == string; });
    (same == beat.notes.end() ? beat.notes.front() : *same).grace = true;
  }
  grace_strings.clear();
}

}  // namespace

// Follows the voice's list of beat ids through the index and appends the beats in that order. An
// id may come up repeatedly and is read anew each time. False means a missing element, an
// unreadable id list or a spent budget; beats may then already hold the earlier part of the voice.
bool GpifBeatReader::ReadVoice(int64_t voice_id, int strings, std::vector<Beat>& beats) {
  const pugi::xml_node voice = index_.Voice(voice_id);
  if (!voice) return false;
  const IdList ids = ParseIds(ChildText(voice, "Beats"));
  if (!ids.ok) return false;
  // Charged per reference and before any beat is read, because a short document can refer to the
  // same beat many times.
  budget_.beats -= static_cast<int64_t>(ids.ids.size());
  if (budget_.beats < 0) return false;
  // Lives for one voice: grace notes with no sounding beat after them are dropped at its end.
  std::vector<int> grace_strings;
  for (const int64_t id : ids.ids) {
    const pugi::xml_node node = index_.Beat(id);
    if (!node) return false;
    Beat beat;
    bool grace = false;
    if (!ReadBeat(node, strings, beat, grace)) return false;
    // A grace beat takes no time in the bar: it is not appended and its ticks are discarded. Only
    // its strings are kept, for MarkGrace to mark the notes that follow.
    if (grace) {
      for (const Note& note : beat.notes) grace_strings.push_back(note.string);
      continue;
    }
    MarkGrace(grace_strings, beat);
    beats.push_back(std::move(beat));
  }
  return true;
}

// Effects come first, then the length, then the notes, which may still change the slap kind. A
// beat whose rhythm is not in the index is refused, as it would have no length.
bool GpifBeatReader::ReadBeat(pugi::xml_node node, int strings, Beat& beat, bool& grace) {
  const BeatParts parts = ReadBeatParts(node, beat);
  const pugi::xml_node rhythm = index_.Rhythm(parts.rhythm.attribute("ref").as_llong(-1));
  if (!rhythm) return false;
  beat.ticks = Ticks(rhythm, beat.tuplet);
  grace = parts.grace;
  if (!ReadNotes(parts.notes, parts.tremolo, strings, beat)) return false;
  // There is no separate sign for a rest; a beat with an empty note list is one.
  beat.rest = beat.notes.empty();
  return true;
}

bool GpifBeatReader::ReadNotes(std::string_view note_ids, bool tremolo, int strings, Beat& beat) {
  const IdList ids = ParseIds(note_ids);
  if (!ids.ok) return false;
  // Counted per reference, as with beats, and before the reserve below, so the budget also bounds
  // that allocation.
  budget_.notes -= static_cast<int64_t>(ids.ids.size());
  if (budget_.notes < 0) return false;
  beat.notes.reserve(ids.ids.size());
  for (const int64_t id : ids.ids) {
    const pugi::xml_node note_node = index_.Note(id);
    if (!note_node) return false;
    Note& note = beat.notes.emplace_back();
    // One tapped note makes the whole beat a tap.
    if (ReadNote(note_node, strings, note)) beat.slap = SlapKind::kTap;
    // The score marks tremolo on the beat, the song on the note, so each note receives it.
    note.tremolo_picking = tremolo;
  }
  return true;
}

// Dots are applied before the tuplet. Sets tuplet only to true, so the caller must pass it in as
// false.
int GpifBeatReader::Ticks(pugi::xml_node rhythm, bool& tuplet) const {
  int ticks = NoteValueTicks(ChildText(rhythm, "NoteValue"));
  const int dots =
      std::clamp(rhythm.child("AugmentationDot").attribute("count").as_int(0), 0, kMostDots);
  // A dotted quarter is 1440 ticks, a double-dotted one 1680.
  if (dots == 1) ticks = ticks * 3 / 2;
  if (dots == 2) ticks = ticks * 7 / 4;
  const pugi::xml_node primary = rhythm.child("PrimaryTuplet");
  const int num = primary.attribute("num").as_int(1);
  const int den = primary.attribute("den").as_int(1);
  // A ratio of equal numbers changes nothing and is no tuplet. The limit of 64 keeps the product
  // below small: at most 6720 * 64.
  if (primary && num > 0 && den > 0 && num <= 64 && den <= 64 && num != den) {
    // Multiplying first loses less to rounding: an eighth in 3:2 is 480 * 2 / 3 = 320, while a
    // quarter in 7:4 is cut down to 548.
    ticks = ticks * den / num;
    tuplet = true;
  }
  return ticks;
}

}  // namespace files::gp
