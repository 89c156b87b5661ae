#include "document/model/refinger.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kStays = -1;  // the note keeps its string and fret: not placed

struct Option {
  int string;
  int fret;  // kStays, or the new fret 0..24
};

struct ColumnNote {
  int string;
  uint8_t fret_byte;
  uint8_t effect;
  int option_count = 0;
  Option options[7];
};

// The four measures of a fingering packed into one number whose order is
// theirs in importance; each only grows as notes are added, so a partial
// fingering already as costly as the best one found can be given up.
int PackedCost(int not_placed, int span, int moved, int distance) {
  return ((not_placed * 64 + span) * 8 + moved) * 256 + distance;
}

class FingeringSearch {
 public:
  FingeringSearch(const ColumnNote* notes, int count, int hand_position)
      : notes_(notes), count_(count), hand_(hand_position) {}

  // Fills chosen[i] with the option index of notes[i] in the best fingering.
  void Run(int* chosen) {
    const int lo = hand_ >= 0 ? hand_ : 99;
    const int hi = hand_ >= 0 ? hand_ : -1;
    Visit(0, 0, lo, hi, 0, 0, 0);
    std::copy(best_, best_ + count_, chosen);
  }

 private:
  void Visit(int i, unsigned used, int lo, int hi, int not_placed, int moved, int distance) {
    const int cost = PackedCost(not_placed, hi >= lo ? hi - lo : 0, moved, distance);
    if (cost >= best_cost_) return;
    if (i == count_) {
      best_cost_ = cost;
      std::copy(current_, current_ + count_, best_);
      return;
    }
    const ColumnNote& note = notes_[i];
    for (int k = 0; k < note.option_count; ++k) {
      const Option& option = note.options[k];
      const unsigned bit = 1u << option.string;
      if ((used & bit) != 0) continue;
      current_[i] = k;
      if (option.fret == kStays) {
        Visit(i + 1, used | bit, lo, hi, not_placed + 1, moved, distance);
      } else if (option.fret == 0) {
        Visit(i + 1, used | bit, lo, hi, not_placed, moved + (option.string != note.string),
              distance);
      } else {
        Visit(i + 1, used | bit, std::min(lo, option.fret), std::max(hi, option.fret), not_placed,
              moved + (option.string != note.string),
              distance + std::abs(option.fret - std::max(hand_, 0)));
      }
    }
  }

  const ColumnNote* notes_;
  const int count_;
  const int hand_;
  int best_cost_ = 1 << 30;
  int current_[6] = {};
  int best_[6] = {};
};

// A string may take a note when it is empty or holds one of the notes being
// laid out; muted and stopped strings keep their mark.
bool IsFreeForNotes(const TTabCell& cell, int s) {
  const uint8_t fret = cell.Fret[s - 1];
  return fret == kFretNone || IsFretValue(fret);
}

// The notes of the cell with every string each may go to, nearest the hand
// first, and staying as it is last.
int CollectNotes(const TTabCell& cell, const StringSet& strings, int semitones, int hand_position,
                 ColumnNote* notes) {
  int count = 0;
  for (int s = strings.First(); s <= 6; ++s) {
    if (!IsFretValue(cell.Fret[s - 1])) continue;
    ColumnNote& note = notes[count++];
    note = ColumnNote{};
    note.string = s;
    note.fret_byte = cell.Fret[s - 1];
    note.effect = cell.Effect[s - 1];
    const int pitch = strings.OpenNote(s) + (note.fret_byte - kFretBase) + semitones;
    for (int target = strings.First(); target <= 6; ++target) {
      const int fret = strings.FretFor(pitch, target);
      if (!IsPlayableFret(fret) || !IsFreeForNotes(cell, target)) continue;
      if (target != s && strings.IsDrone(target)) continue;
      note.options[note.option_count++] = {target, fret};
    }
    const int hand = std::max(hand_position, 0);
    std::sort(note.options, note.options + note.option_count, [&](Option a, Option b) {
      return std::abs(a.fret - hand) < std::abs(b.fret - hand);
    });
    note.options[note.option_count++] = {s, kStays};
  }
  // Notes with the fewest choices first: the search then gives up sooner.
  std::stable_sort(notes, notes + count, [](const ColumnNote& a, const ColumnNote& b) {
    return a.option_count < b.option_count;
  });
  return count;
}

}  // namespace

int HandPosition(const TTabCell& cell, const StringSet& strings) {
  int sum = 0;
  int count = 0;
  for (int s = strings.First(); s <= 6; ++s) {
    const uint8_t fret = cell.Fret[s - 1];
    if (!IsFretValue(fret) || fret == kFretBase) continue;
    sum += fret - kFretBase;
    ++count;
  }
  return count == 0 ? -1 : (2 * sum + count) / (2 * count);
}

FretMoveCounts RefingerCell(TTabCell& cell, const StringSet& strings, int semitones,
                            int hand_position) {
  ColumnNote notes[6];
  const int count = CollectNotes(cell, strings, semitones, hand_position, notes);
  if (count == 0) return {};
  int chosen[6];
  FingeringSearch(notes, count, hand_position).Run(chosen);

  unsigned note_strings = 0;
  unsigned target_strings = 0;
  for (int i = 0; i < count; ++i) {
    note_strings |= 1u << notes[i].string;
    target_strings |= 1u << notes[i].options[chosen[i]].string;
  }
  TTabCell out = cell;
  for (int i = 0; i < count; ++i) {
    out.Fret[notes[i].string - 1] = kFretNone;
    out.Effect[notes[i].string - 1] = 0;
  }
  // Effects standing alone where notes arrive go to the strings notes left.
  int vacated = 1;
  for (int s = 1; s <= 6; ++s) {
    const unsigned bit = 1u << s;
    if ((target_strings & bit) == 0 || (note_strings & bit) != 0 || cell.Effect[s - 1] == 0) {
      continue;
    }
    while ((note_strings & (1u << vacated)) == 0 || (target_strings & (1u << vacated)) != 0) {
      ++vacated;
    }
    out.Effect[vacated++ - 1] = cell.Effect[s - 1];
  }

  FretMoveCounts counts;
  for (int i = 0; i < count; ++i) {
    const Option& option = notes[i].options[chosen[i]];
    if (option.fret == kStays) {
      out.Fret[option.string - 1] = notes[i].fret_byte;
      ++counts.not_placed;
    } else {
      out.Fret[option.string - 1] = static_cast<uint8_t>(kFretBase + option.fret);
      if (option.string != notes[i].string) ++counts.moved_string;
    }
    out.Effect[option.string - 1] = notes[i].effect;
  }
  cell = out;
  return counts;
}
