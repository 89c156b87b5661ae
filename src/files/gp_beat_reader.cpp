// The beats of a Guitar Pro 3-5 bar, field by field in the order the file
// stores them; every field Kordex has no use for is read past.
#include "files/gp_beat_reader.h"

namespace files::gp {
namespace {

// The smallest beat: flags, length and string mask.
constexpr size_t kMinBeatBytes = 3;
// Two four-byte integers and one closing byte, as ReadBend takes them; the size serves to test a
// point count before memory is set aside for it.
constexpr size_t kBendPointBytes = 9;

// The length byte: -2 a whole note ... 0 a quarter ... 4 a 64th.
int TicksOf(int length) {
  // The clamp keeps the shift below between 0 and 8. Length 0 shifts a whole note by 2, which
  // leaves a quarter.
  if (length < -2) length = -2;
  if (length > 6) length = 6;
  return kTicksPerQuarter * 4 >> (length + 2);
}

// The notes a tuplet of n plays in the time of.
int TupletSpan(int n) {
  // Three notes fill the time of two, five to seven that of four, nine to thirteen that of eight.
  // Any other n returns itself, so the beat's ticks stay unchanged.
  if (n == 3) return 2;
  if (n >= 5 && n <= 7) return 4;
  if (n >= 9 && n <= 13) return 8;
  return n;
}

}  // namespace

// A count that the remaining input cannot hold leaves beats as it was. If the input ends midway,
// beats keeps its full size and the entries not reached hold their defaults.
void BeatReader::ReadVoice(std::vector<Beat>& beats, int strings) {
  const int32_t count = in_.Int();
  if (!in_.Holds(count, kMinBeatBytes)) return;
  beats.resize(static_cast<size_t>(count));
  for (Beat& beat : beats) {
    ReadBeat(beat, strings);
    if (in_.Truncated()) return;
  }
}

// Fields have no markers of their own: the flags alone tell which follow, so each one present must
// be consumed in this order, even if unused, or all later reads are shifted.
void BeatReader::ReadBeat(Beat& beat, int strings) {
  const uint8_t flags = in_.Byte();
  if (flags & 0x40) {
    const uint8_t status = in_.Byte();
    beat.rest = status == 0x00 || status == 0x02;
  }
  const int length = in_.SignedByte();
  int ticks = TicksOf(length);
  if (flags & 0x01) ticks += ticks / 2;
  if (flags & 0x20) {
    const int32_t n = in_.Int();
    // The bounds keep zero and negative counts out of the division. Multiplying first limits
    // rounding loss: a triplet beat gets ticks * 2 / 3, after any dot has been added.
    if (n > 1 && n < 64) {
      ticks = ticks * TupletSpan(n) / n;
      beat.tuplet = true;
    }
  }
  beat.ticks = ticks;
  if (flags & 0x02) ReadChord(strings);
  if (flags & 0x04) beat.text = in_.IntByteSizeString();
  if (flags & 0x08) ReadBeatEffects(beat);
  if (flags & 0x10) ReadMixChange(beat.mix);
  const uint8_t mask = in_.Byte();
  // Bit 6 is string 1 and bit 0 is string 7, so a mask of 0x60 reads string 1, then string 2.
  for (int bit = 6; bit >= 0; --bit) {
    const int string = 7 - bit;
    if (!(mask & (1 << bit)) || string > strings) continue;
    Note& note = beat.notes.emplace_back();
    note.string = string;
    ReadNote(note);
    if (in_.Truncated()) return;
  }
  if (V5()) {
    const int16_t display = in_.Int16();
    if (display & 0x0800) in_.Byte();
  }
}

// Nothing of a chord is kept; each branch only has to consume exactly the bytes of its version's
// layout.
void BeatReader::ReadChord(int strings) {
  if (V5()) {
    in_.Skip(17);
    in_.ByteSizeString(21);
    in_.Skip(4 + 4 + 7 * 4 + 32);
    return;
  }
  const bool new_form = in_.Bool();
  if (!new_form) {
    in_.IntByteSizeString();
    // In the old form a non-zero integer announces six more four-byte values; zero ends the chord
    // here.
    if (in_.Int() != 0) in_.Skip(6 * 4);
    return;
  }
  (void)strings;
  if (V4()) {
    in_.Skip(16);
    in_.ByteSizeString(21);
    in_.Skip(4 + 4 + 7 * 4 + 32);
  } else {
    in_.Skip(25);
    in_.ByteSizeString(34);
    in_.Skip(4 + 6 * 4 + 36);
  }
}

void BeatReader::ReadBeatEffects(Beat& beat) {
  const uint8_t first = in_.Byte();
  // Version 3 has a single flag byte. The zero makes each later test of second fail, so no field
  // is read that the file lacks.
  const uint8_t second = V4() ? in_.Byte() : 0;
  if (!V4()) {
    beat.vibrato = first & 0x03;
    beat.harmonic = first & 0x0C;
  } else {
    beat.vibrato = first & 0x02;
  }
  if (first & 0x20) {
    const int slap = V4() ? in_.SignedByte() : in_.Byte();
    if (slap >= 1 && slap <= 3) beat.slap = static_cast<SlapKind>(slap);
    if (!V4()) {
      // Version 3 keeps a tremolo-bar dip here when no slap is set.
      const int32_t dip = in_.Int();
      if (slap == 0 && dip != 0) beat.tremolo_bar = true;
    }
  }
  // ReadBend stands left of the || so that it runs whatever tremolo_bar holds; its points must be
  // consumed either way.
  if (second & 0x04) beat.tremolo_bar = !ReadBend().Empty() || beat.tremolo_bar;
  if (first & 0x40) {
    // Speeds of the upward and downward strokes; version 5 stores them the
    // other way round.
    int down = in_.SignedByte();
    int up = in_.SignedByte();
    if (V5()) std::swap(down, up);
    // When both speeds are positive, the upward stroke wins.
    if (up > 0) {
      beat.stroke = Stroke::kUp;
    } else if (down > 0) {
      beat.stroke = Stroke::kDown;
    }
    if (beat.stroke != Stroke::kNone) beat.stroke_speed = true;
  }
  if (second & 0x02) {
    in_.SignedByte();
    beat.stroke_speed = true;
  }
}

// The values come first, then one extra byte for each that is not negative, in the same order.
// That is why the five unused values are held in others until the second pass.
void BeatReader::ReadMixChange(MixChange& mix) {
  mix.instrument = in_.SignedByte();
  if (V5()) in_.Skip(16);
  mix.volume = in_.SignedByte();
  int others[5];
  for (int& value : others) value = in_.SignedByte();
  if (V5()) in_.IntByteSizeString();
  mix.tempo = in_.Int();
  if (mix.volume >= 0) in_.Byte();
  for (const int value : others) {
    if (value >= 0) in_.Byte();
  }
  if (mix.tempo >= 0) {
    in_.Byte();
    if (song_.version_510) in_.Byte();
  }
  if (V4()) in_.Byte();  // which changes apply to all tracks
  if (V5()) in_.Byte();  // wah
  if (song_.version_510) {
    in_.IntByteSizeString();
    in_.IntByteSizeString();
  }
}

// The flags are tested in the order of the stored fields, not of their bits: 0x20 announces both
// the type here and the fret further down, with other fields between them.
void BeatReader::ReadNote(Note& note) {
  const uint8_t flags = in_.Byte();
  note.ghost = flags & 0x04;
  note.accent = flags & 0x42;
  if (flags & 0x20) {
    const uint8_t type = in_.Byte();
    note.tied = type == 2;
    note.dead = type == 3;
  }
  // Bit 0x01 brings two bytes at this place before version 5, but eight bytes after the fingering
  // from version 5 on.
  if ((flags & 0x01) && !V5()) in_.Skip(2);
  if (flags & 0x10) in_.Byte();
  if (flags & 0x20) note.fret = in_.SignedByte();
  if (flags & 0x80) {
    in_.Skip(2);
    note.fingering = true;
  }
  if (V5()) {
    if (flags & 0x01) in_.Skip(8);
    in_.Byte();
  }
  if (flags & 0x08) ReadNoteEffects(note);
}

void BeatReader::ReadNoteEffects(Note& note) {
  const uint8_t first = in_.Byte();
  const uint8_t second = V4() ? in_.Byte() : 0;
  note.hammer = first & 0x02;
  note.let_ring = first & 0x08;
  if (first & 0x01) note.bend = ReadBend();
  if (first & 0x10) {
    ReadGrace();
    note.grace = true;
  }
  if (!V4()) {
    if (first & 0x04) note.slide = SlideKind::kToNext;
    // Before version 4 a slide is a bare flag and no second effect byte exists, so nothing is left
    // to read.
    return;
  }
  note.staccato = second & 0x01;
  note.palm_mute = second & 0x02;
  note.vibrato = second & 0x40;
  if (second & 0x04) {
    in_.Byte();
    note.tremolo_picking = true;
  }
  if (second & 0x08) {
    // Version 5 stores slides as bits, earlier files as a signed code with negative values for
    // slides into the note. Only one kind is kept, the first match: bits 0x14 give kInFromBelow,
    // not kOutDown.
    const int slide = V5() ? in_.Byte() : in_.SignedByte();
    if (V5()) {
      if (slide & 0x03) {
        note.slide = SlideKind::kToNext;
      } else if (slide & 0x10) {
        note.slide = SlideKind::kInFromBelow;
      } else if (slide & 0x20) {
        note.slide = SlideKind::kInFromAbove;
      } else if (slide & 0x04) {
        note.slide = SlideKind::kOutDown;
      } else if (slide & 0x08) {
        note.slide = SlideKind::kOutUp;
      }
    } else if (slide == 1 || slide == 2) {
      note.slide = SlideKind::kToNext;
    } else if (slide == -1) {
      note.slide = SlideKind::kInFromBelow;
    } else if (slide == -2) {
      note.slide = SlideKind::kInFromAbove;
    } else if (slide == 3) {
      note.slide = SlideKind::kOutDown;
    } else if (slide == 4) {
      note.slide = SlideKind::kOutUp;
    }
  }
  if (second & 0x10) {
    ReadHarmonic();
    note.harmonic = true;
  }
  if (second & 0x20) {
    in_.Skip(2);
    note.trill = true;
  }
}

void BeatReader::ReadGrace() {
  in_.Skip(V5() ? 5 : 4);
}

void BeatReader::ReadHarmonic() {
  // The kind is read in each version, but only version 5 adds data to it: three bytes for kind 2,
  // one for kind 3.
  const int kind = in_.SignedByte();
  if (!V5()) return;
  if (kind == 2) in_.Skip(3);
  if (kind == 3) in_.Skip(1);
}

Bend BeatReader::ReadBend() {
  Bend bend;
  in_.SignedByte();  // the kind; the points tell the shape
  in_.Int();         // the height; the points hold it too
  const int32_t count = in_.Int();
  // An unfitting count returns an empty bend, which ReadBeatEffects takes as no tremolo bar.
  if (!in_.Holds(count, kBendPointBytes)) return bend;
  bend.points.resize(static_cast<size_t>(count));
  for (BendPoint& point : bend.points) {
    point.position = in_.Int();
    point.value = in_.Int();
    in_.Byte();
  }
  return bend;
}

}  // namespace files::gp
