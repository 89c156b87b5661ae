/*
 * Names a chord by reducing the sounding strings to a 12-bit set of pitch classes and looking that
 * set up in a table of interval patterns. ChordName gathers the set and the lowest note, and
 * RelativeTo turns the set so that a candidate root becomes bit 0. A match must be exact, so one
 * extra pitch class rules a kind out, while octave doublings vanish in the set. The first match
 * wins, which makes the order of the table and of the loops part of the result.
 */
#include "document/model/chord_name.h"

#include <cstdint>
#include <initializer_list>

namespace {

constexpr uint16_t Intervals(std::initializer_list<int> semitones) {
  uint16_t mask = 0;
  for (int i : semitones) mask = static_cast<uint16_t>(mask | (1u << i));
  return mask;
}

constexpr uint16_t kFifth = Intervals({7});

struct ChordKind {
  const char* suffix;
  uint16_t intervals;  // bit i: the note i semitones above the root
  bool fifth_optional;
};

// In order of preference where one set of notes has two readings.
constexpr ChordKind kKinds[] = {
    {"", Intervals({0, 4, 7}), false},        {"m", Intervals({0, 3, 7}), false},
    {"7", Intervals({0, 4, 7, 10}), true},    {"maj7", Intervals({0, 4, 7, 11}), true},
    {"m7", Intervals({0, 3, 7, 10}), true},   {"5", Intervals({0, 7}), false},
    {"sus4", Intervals({0, 5, 7}), false},    {"sus2", Intervals({0, 2, 7}), false},
    {"dim", Intervals({0, 3, 6}), false},     {"aug", Intervals({0, 4, 8}), false},
    {"6", Intervals({0, 4, 7, 9}), false},    {"add9", Intervals({0, 2, 4, 7}), false},
    {"9", Intervals({0, 2, 4, 7, 10}), true},
};

// The pitch classes seen from root: bit i set when the class root + i sounds.
uint16_t RelativeTo(uint16_t classes, int root) {
  // Doubling the set lets the shift wrap round the octave. Classes 0, 4 and 9 seen from root 9
  // become 0, 3 and 7, a minor chord.
  const unsigned doubled = classes | (static_cast<unsigned>(classes) << 12);
  return static_cast<uint16_t>((doubled >> root) & 0xFFF);
}

bool Matches(const ChordKind& kind, uint16_t relative, bool without_fifth) {
  if (!without_fifth) return relative == kind.intervals;
  // The fifth must be absent here, not merely ignored: 0, 4, 10 passes as a 7 chord.
  return kind.fifth_optional && relative == (kind.intervals & ~kFifth);
}

const ChordKind* KindOf(uint16_t relative, bool without_fifth) {
  for (const ChordKind& kind : kKinds) {
    if (Matches(kind, relative, without_fifth)) return &kind;
  }
  return nullptr;
}

void AppendNoteName(std::string& out, int pitch_class) {
  const char* name = NoteNames[pitch_class];
  out += name[0];
  // A space in second place is padding and is left out of the name.
  if (name[1] != ' ') out += name[1];
}

std::string Named(int root, const ChordKind& kind, int bass) {
  std::string name;
  AppendNoteName(name, root);
  name += kind.suffix;
  if (bass != root) {
    name += '/';
    AppendNoteName(name, bass);
  }
  return name;
}

}  // namespace

std::string ChordName(const SoundingNotes& notes) {
  uint16_t classes = 0;
  // The no-note value doubles as the starting maximum, so it must compare above every real pitch.
  int lowest = kNoSoundingNote;
  for (int s = 1; s <= 6; ++s) {
    if (notes[s] == kNoSoundingNote) continue;
    classes = static_cast<uint16_t>(classes | (1u << (notes[s] % 12)));
    if (notes[s] < lowest) lowest = notes[s];
  }
  if (lowest == kNoSoundingNote) return {};
  const int bass = lowest % 12;

  // The bass as the root first, full chords before those without a fifth;
  // then the other notes as the root, over the bass.
  for (bool without_fifth : {false, true}) {
    if (const ChordKind* kind = KindOf(RelativeTo(classes, bass), without_fifth)) {
      return Named(bass, *kind, bass);
    }
  }
  for (bool without_fifth : {false, true}) {
    // Kinds are the outer loop, so table order outranks closeness to the bass. Classes 0, 4, 7, 9
    // over bass 4 read as m7 on 9, not as 6 on 0. Step 0, the bass itself, was tried above.
    for (const ChordKind& kind : kKinds) {
      for (int step = 1; step < 12; ++step) {
        const int root = (bass + step) % 12;
        if ((classes & (1u << root)) != 0 &&
            Matches(kind, RelativeTo(classes, root), without_fifth)) {
          return Named(root, kind, bass);
        }
      }
    }
  }
  return {};
}

std::string ChordAtColumn(const TabDocument& doc, int t, int column, int capo_fret) {
  return ChordName(NotesSoundingAt(doc, t, column, capo_fret));
}
