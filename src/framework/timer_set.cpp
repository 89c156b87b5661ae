// The named one-shot timers of the event loop.
#include "framework/timer_set.h"

#include <utility>

void TTimerSet::Arm(TTimerId id, TimePoint due, std::function<void()> action) {
  // Assigning through operator[] replaces any entry already there, so re-arming an id drops its
  // former due time and action, and one id never holds two timers.
  timers_[id] = Timer{due, std::move(action)};
}

void TTimerSet::Cancel(TTimerId id) {
  timers_.erase(id);
}

std::optional<TTimerSet::TimePoint> TTimerSet::DueTime(TTimerId id) const {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return std::nullopt;
  return found->second.due;
}

std::optional<TTimerSet::TimePoint> TTimerSet::Earliest() const {
  std::optional<TimePoint> earliest;
  for (const auto& [id, timer] : timers_) {
    if (!earliest || timer.due < *earliest) earliest = timer.due;
  }
  return earliest;
}

std::optional<TTimerSet::Fired> TTimerSet::TakeEarliest() {
  auto first = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    // The map runs in ascending id order and the comparison is strict, so on a tie the first one
    // found, the lower id, stays.
    if (first == timers_.end() || it->second.due < first->second.due) first = it;
  }
  if (first == timers_.end()) return std::nullopt;
  // The action is moved out before erase destroys the entry it lives in.
  Fired fired{first->first, first->second.due, std::move(first->second.action)};
  timers_.erase(first);
  return fired;
}

std::optional<TTimerSet::Fired> TTimerSet::TakeDue(TimePoint now) {
  const std::optional<TimePoint> earliest = Earliest();
  if (!earliest || *earliest > now) return std::nullopt;
  return TakeEarliest();
}
