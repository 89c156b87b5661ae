// The event loop's timers: a few named wake-up times, each armed and cancelled
// by the one part of the program that owns it. The loop sleeps until the
// earliest; when one is due it is taken out of the set (timers are one-shot)
// and its owner's action runs. The framework names its own timers here; an
// application numbers its own from kFirstAppTimer up.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "os/time_source.h"

using TTimerId = int;

constexpr TTimerId kTimerMouseAuto = 0;     // the next evMouseAuto while a button is held
constexpr TTimerId kTimerIdleDeadline = 1;  // TProgram::SetIdleDeadline
constexpr TTimerId kFirstAppTimer = 16;     // the first id free for an application

class TTimerSet {
 public:
  using TimePoint = platform::Clock::time_point;

  struct Fired {
    TTimerId id = 0;
    TimePoint due{};
    std::function<void()> action;
  };

  // Arms (or re-arms) a timer; the action (may be empty) runs when it is due.
  void Arm(TTimerId id, TimePoint due, std::function<void()> action = {});
  void Cancel(TTimerId id);
  bool Armed(TTimerId id) const { return timers_.count(id) != 0; }
  std::optional<TimePoint> DueTime(TTimerId id) const;

  // The earliest due time of all armed timers; nothing when none is armed.
  std::optional<TimePoint> Earliest() const;
  // Takes out the timer due first at `now` (the lower id on a tie); nothing
  // when none is due yet.
  std::optional<Fired> TakeDue(TimePoint now);
  // Takes out the earliest timer whether it is due or not.
  std::optional<Fired> TakeEarliest();

 private:
  struct Timer {
    TimePoint due;
    std::function<void()> action;
  };
  std::map<TTimerId, Timer> timers_;
};
