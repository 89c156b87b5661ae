// What a player practising a passage asks of playback: the loop of columns
// played over and over, the playback speed and the speed trainer that raises
// it pass by pass, the metronome's clicks and the count-in bar, and whether
// playback runs on to the end of the grid or ends after the last used column.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sound/sound_events.h"

namespace sound {

constexpr int kMinSpeedPercent = 25;
constexpr int kMaxSpeedPercent = 200;
constexpr int kSpeedStepPercent = 5;
constexpr int kNormalSpeedPercent = 100;

inline int ClampSpeed(int percent) {
  return std::clamp(percent, kMinSpeedPercent, kMaxSpeedPercent);
}

// The columns a loop plays, both included; first 0 plays no loop.
struct LoopRange {
  int first = 0;
  int last = 0;
  // Passes to play before playback ends; 0 loops until stopped.
  int passes = 0;
  bool Active() const { return first > 0 && last >= first; }
};

// Pass 1 at start %, each later pass step % nearer the target, which it
// keeps once reached. Off when step is 0.
struct SpeedTrainer {
  int start = 60;
  int step = 0;
  int target = 100;
  bool Active() const { return step > 0; }
  // The speed of a pass counted from 1.
  int SpeedOfPass(int pass) const {
    const int low = std::min(start, target);
    const int high = std::max(start, target);
    const int sign = start <= target ? 1 : -1;
    return ClampSpeed(std::clamp(start + sign * (pass - 1) * step, low, high));
  }
};

struct PracticeOptions {
  int speed_percent = kNormalSpeedPercent;
  LoopRange loop;
  SpeedTrainer trainer;  // used only with a loop
  bool metronome = false;
  bool count_in = false;
  // Playback ends 2 s after the last play of the last used column; off, it
  // runs on through empty columns to the end of the grid.
  bool stop_after_last_column = false;
};

// How long the ringing strings sound after the last used column.
constexpr TimelineNs kEndTail = 2 * kNsPerSecond;

// The metronome's clicks: General MIDI's percussion channel (10, counted from
// 0 here), a high wood block on the first beat of a bar and a side stick on
// the others. The FM output plays the channel with a click patch of its own.
constexpr uint8_t kClickChannel = 9;      // the FM output plays it with FMClickPatch
constexpr uint8_t kAccentClickNote = 76;  // High Wood Block
constexpr uint8_t kBeatClickNote = 37;    // Side Stick
constexpr uint8_t kAccentClickVelocity = 127;
constexpr uint8_t kBeatClickVelocity = 100;
constexpr int kColumnsPerBeat = 4;

}  // namespace sound
