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
constexpr int kMostDots = 2;

// Slide flags: shift and legato slides lead to the next note.
constexpr int kSlideShift = 0x01;
constexpr int kSlideLegato = 0x02;
constexpr int kSlideOutDown = 0x04;
constexpr int kSlideOutUp = 0x08;
constexpr int kSlideInFromBelow = 0x10;
constexpr int kSlideInFromAbove = 0x20;

constexpr int kAccentStaccato = 0x01;

pugi::xml_node Property(pugi::xml_node owner, const char* name) {
  return owner.child("Properties").find_child_by_attribute("Property", "name", name);
}

bool HasProperty(pugi::xml_node owner, const char* name) {
  return static_cast<bool>(Property(owner, name));
}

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

SlideKind Slide(int flags) {
  if (flags & (kSlideShift | kSlideLegato)) return SlideKind::kToNext;
  if (flags & kSlideInFromBelow) return SlideKind::kInFromBelow;
  if (flags & kSlideInFromAbove) return SlideKind::kInFromAbove;
  if (flags & kSlideOutDown) return SlideKind::kOutDown;
  if (flags & kSlideOutUp) return SlideKind::kOutUp;
  return SlideKind::kNone;
}

double Float(pugi::xml_node note, const char* name, double fallback) {
  const pugi::xml_node property = Property(note, name);
  return property ? property.child("Float").text().as_double(fallback) : fallback;
}

int BendPosition(double offset) {
  return static_cast<int>(std::lround(std::clamp(offset, 0.0, 100.0) * kBendOffsetScale));
}

int BendValue(double value) {
  return static_cast<int>(std::lround(std::clamp(value, -1000.0, 1000.0)));
}

// The origin, the middle (held between its two offsets) and the destination.
Bend ReadBend(pugi::xml_node note) {
  Bend bend;
  bend.points.push_back({BendPosition(Float(note, "BendOriginOffset", 0)),
                         BendValue(Float(note, "BendOriginValue", 0))});
  if (HasProperty(note, "BendMiddleValue")) {
    const int middle = BendValue(Float(note, "BendMiddleValue", 0));
    const int first = BendPosition(Float(note, "BendMiddleOffset1", 50));
    const int second = BendPosition(Float(note, "BendMiddleOffset2", first * 100.0 / 60.0));
    bend.points.push_back({first, middle});
    if (second != first) bend.points.push_back({second, middle});
  }
  bend.points.push_back({BendPosition(Float(note, "BendDestinationOffset", 100)),
                         BendValue(Float(note, "BendDestinationValue", 0))});
  return bend;
}

void ReadNote(pugi::xml_node node, int strings, Note& note) {
  const int string = Property(node, "String").child("String").text().as_int(-1);
  note.string = strings - string;
  note.fret = Property(node, "Fret").child("Fret").text().as_int(0);
  note.tied = node.child("Tie").attribute("destination").as_bool();
  note.dead = HasProperty(node, "Muted");
  note.ghost = static_cast<bool>(node.child("AntiAccent"));
  note.hammer = HasProperty(node, "HopoOrigin");
  note.slide = Slide(Property(node, "Slide").child("Flags").text().as_int(0));
  note.vibrato = static_cast<bool>(node.child("Vibrato"));
  const pugi::xml_node harmonic = Property(node, "HarmonicType");
  note.harmonic = harmonic && ChildText(harmonic, "HType") != "NoHarmonic";
  if (HasProperty(node, "Bended")) note.bend = ReadBend(node);
  note.palm_mute = HasProperty(node, "PalmMuted");
  const int accent = node.child("Accent").text().as_int(0);
  note.accent = (accent & ~kAccentStaccato) != 0;
  note.staccato = (accent & kAccentStaccato) != 0;
  note.trill = static_cast<bool>(node.child("Trill"));
  note.let_ring = static_cast<bool>(node.child("LetRing"));
  note.fingering = node.child("LeftFingering") || node.child("RightFingering");
}

void ReadBeatEffects(pugi::xml_node node, Beat& beat) {
  beat.text = Utf8ToWindows1252(ChildText(node, "FreeText"));
  const std::string_view brush = ChildText(Property(node, "Brush"), "Direction");
  if (brush == "Up" || brush == "Down") {
    beat.stroke = brush == "Up" ? Stroke::kUp : Stroke::kDown;
    beat.stroke_speed = true;  // a stroke always has its speed
  }
  if (HasProperty(node, "PickStroke")) beat.stroke_speed = true;
  if (HasProperty(node, "Slapped")) beat.slap = SlapKind::kSlap;
  if (HasProperty(node, "Popped")) beat.slap = SlapKind::kPop;
  beat.tremolo_bar = node.child("Whammy") || HasProperty(node, "WhammyBar");
}

// Marks the notes of beat that pending grace notes lead to: the note of the
// same string, else the first.
void MarkGrace(std::vector<int>& grace_strings, Beat& beat) {
  if (grace_strings.empty() || beat.notes.empty()) return;
  for (const int string : grace_strings) {
    auto same = std::find_if(beat.notes.begin(), beat.notes.end(),
                             [&](const Note& note) { return note.string == string; });
    (same == beat.notes.end() ? beat.notes.front() : *same).grace = true;
  }
  grace_strings.clear();
}

}  // namespace

bool GpifBeatReader::ReadVoice(int64_t voice_id, int strings, std::vector<Beat>& beats) {
  const pugi::xml_node voice = index_.Voice(voice_id);
  if (!voice) return false;
  const IdList ids = ParseIds(ChildText(voice, "Beats"));
  if (!ids.ok) return false;
  budget_.beats -= static_cast<int64_t>(ids.ids.size());
  if (budget_.beats < 0) return false;
  std::vector<int> grace_strings;
  for (const int64_t id : ids.ids) {
    const pugi::xml_node node = index_.Beat(id);
    if (!node) return false;
    Beat beat;
    if (!ReadBeat(node, strings, beat)) return false;
    if (node.child("GraceNotes")) {
      for (const Note& note : beat.notes) grace_strings.push_back(note.string);
      continue;
    }
    MarkGrace(grace_strings, beat);
    beats.push_back(std::move(beat));
  }
  return true;
}

bool GpifBeatReader::ReadBeat(pugi::xml_node node, int strings, Beat& beat) {
  const pugi::xml_attribute rhythm_ref = node.child("Rhythm").attribute("ref");
  const pugi::xml_node rhythm = index_.Rhythm(rhythm_ref.as_llong(-1));
  if (!rhythm) return false;
  beat.ticks = Ticks(rhythm, beat.tuplet);
  ReadBeatEffects(node, beat);
  if (!ReadNotes(node, strings, beat)) return false;
  beat.rest = beat.notes.empty();
  return true;
}

bool GpifBeatReader::ReadNotes(pugi::xml_node node, int strings, Beat& beat) {
  const IdList ids = ParseIds(ChildText(node, "Notes"));
  if (!ids.ok) return false;
  budget_.notes -= static_cast<int64_t>(ids.ids.size());
  if (budget_.notes < 0) return false;
  const bool tremolo = static_cast<bool>(node.child("Tremolo"));
  for (const int64_t id : ids.ids) {
    const pugi::xml_node note_node = index_.Note(id);
    if (!note_node) return false;
    Note& note = beat.notes.emplace_back();
    ReadNote(note_node, strings, note);
    note.tremolo_picking = tremolo;
    if (HasProperty(note_node, "Tapped")) beat.slap = SlapKind::kTap;
  }
  return true;
}

int GpifBeatReader::Ticks(pugi::xml_node rhythm, bool& tuplet) const {
  int ticks = NoteValueTicks(ChildText(rhythm, "NoteValue"));
  const int dots =
      std::clamp(rhythm.child("AugmentationDot").attribute("count").as_int(0), 0, kMostDots);
  if (dots == 1) ticks = ticks * 3 / 2;
  if (dots == 2) ticks = ticks * 7 / 4;
  const pugi::xml_node primary = rhythm.child("PrimaryTuplet");
  const int num = primary.attribute("num").as_int(1);
  const int den = primary.attribute("den").as_int(1);
  if (primary && num > 0 && den > 0 && num <= 64 && den <= 64 && num != den) {
    ticks = ticks * den / num;
    tuplet = true;
  }
  return ticks;
}

}  // namespace files::gp
