// The fingering rule's search: every way of putting a column's notes on
// distinct strings within the grip (the fewest notes dropped), then the
// cheapest path through those grips from the first column to the last.
#include "document/model/fingering.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>

namespace {

// A column's grip: a placement per note, and what the costs read of it.
struct Grip {
  std::vector<NotePlacement> placements;
  int dropped = 0;
  int cost = 0;       // of the grip alone
  int position = -1;  // the lowest fretted note's fret, -1 for open strings only
};

constexpr int kSpanCost = 10;     // a fret of width
constexpr int kPositionCost = 2;  // a fret up the neck
constexpr int kFrettedCost = 3;   // a fretted note where an open string would do
constexpr int kMoveCost = 10;     // a fret the hand moves
// Grips kept a column, the cheapest, so that long dense passages stay fast.
constexpr size_t kGripsKept = 48;

class GripSearch {
 public:
  GripSearch(const std::vector<uint8_t>& pitches, const StringSet& strings)
      : pitches_(pitches), strings_(strings), current_(pitches.size()) {}

  std::vector<Grip> Run() {
    Place(0, 0, 0, INT_MAX, INT_MIN);
    std::stable_sort(grips_.begin(), grips_.end(),
                     [](const Grip& a, const Grip& b) { return a.cost < b.cost; });
    if (grips_.size() > kGripsKept) grips_.resize(kGripsKept);
    return std::move(grips_);
  }

 private:
  // The fret of pitch on string s, or -1 when the string cannot sound it.
  int FretOn(int s, int pitch) const {
    const int fret = strings_.FretFor(pitch, s);
    if (strings_.IsDrone(s)) return fret == 0 ? 0 : -1;
    return IsPlayableFret(fret) ? fret : -1;
  }

  // Note i onwards, with the strings in used taken, dropped notes so far and
  // the lowest and highest fretted frets so far.
  void Place(size_t i, unsigned used, int dropped, int low, int high) {
    // More notes left than free strings: those will be dropped too.
    const int left = static_cast<int>(pitches_.size() - i);
    const int free_strings = 7 - strings_.First() - std::popcount(used);
    if (dropped + std::max(0, left - free_strings) > fewest_dropped_) return;
    if (i == pitches_.size()) {
      Keep(dropped, low, high);
      return;
    }
    for (int s = strings_.First(); s <= 6; ++s) {
      if (used & (1u << s)) continue;
      const int fret = FretOn(s, pitches_[i]);
      if (fret < 0) continue;
      const int new_low = fret > 0 ? std::min(low, fret) : low;
      const int new_high = fret > 0 ? std::max(high, fret) : high;
      if (new_high != INT_MIN && new_high - new_low > kFingeringSpan) continue;
      current_[i] = {s, fret};
      Place(i + 1, used | (1u << s), dropped, new_low, new_high);
    }
    current_[i] = {};
    Place(i + 1, used, dropped + 1, low, high);
  }

  void Keep(int dropped, int low, int high) {
    if (dropped < fewest_dropped_) {
      fewest_dropped_ = dropped;
      grips_.clear();
    }
    Grip grip{current_, dropped, 0, high == INT_MIN ? -1 : low};
    if (high != INT_MIN) {
      const int fretted = static_cast<int>(std::count_if(
          current_.begin(), current_.end(), [](const NotePlacement& p) { return p.fret > 0; }));
      grip.cost = (high - low) * kSpanCost + low * kPositionCost + fretted * kFrettedCost;
    }
    grips_.push_back(std::move(grip));
  }

  const std::vector<uint8_t>& pitches_;
  const StringSet& strings_;
  std::vector<NotePlacement> current_;
  std::vector<Grip> grips_;
  int fewest_dropped_ = INT_MAX;
};

// The best way to a grip: its total cost, the grip before it on the way, and
// where the hand is (a column of open strings leaves it where it was).
struct Step {
  int total = 0;
  int from = -1;
  int hand = -1;
};

int MoveCost(int hand, int position) {
  return hand < 0 || position < 0 ? 0 : std::abs(hand - position) * kMoveCost;
}

}  // namespace

Fingering FingerColumns(std::span<const std::vector<uint8_t>> columns, const StringSet& strings) {
  Fingering result;
  result.columns.resize(columns.size());
  std::vector<size_t> played;  // the columns with notes
  std::vector<std::vector<Grip>> grips;
  std::vector<std::vector<Step>> steps;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].empty()) continue;
    grips.push_back(GripSearch(columns[c], strings).Run());
    played.push_back(c);
    std::vector<Step>& here = steps.emplace_back(grips.back().size());
    for (size_t g = 0; g < grips.back().size(); ++g) {
      const Grip& grip = grips.back()[g];
      Step best{grip.cost, -1, grip.position};
      if (steps.size() > 1) {
        const std::vector<Step>& before = steps[steps.size() - 2];
        best.total = INT_MAX;
        for (size_t k = 0; k < before.size(); ++k) {
          const int total = before[k].total + grip.cost + MoveCost(before[k].hand, grip.position);
          if (total < best.total) {
            best = {total, static_cast<int>(k),
                    grip.position >= 0 ? grip.position : before[k].hand};
          }
        }
      }
      here[g] = best;
    }
  }
  if (played.empty()) return result;
  // Back from the cheapest last grip.
  const std::vector<Step>& last = steps.back();
  int g = static_cast<int>(
      std::min_element(last.begin(), last.end(),
                       [](const Step& a, const Step& b) { return a.total < b.total; }) -
      last.begin());
  for (size_t i = played.size(); i-- > 0;) {
    const Grip& grip = grips[i][static_cast<size_t>(g)];
    result.columns[played[i]] = grip.placements;
    result.dropped += grip.dropped;
    g = steps[i][static_cast<size_t>(g)].from;
  }
  return result;
}
