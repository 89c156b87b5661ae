// The practice settings kept in the configuration record's reserved bytes
// from 19 on (byte 18 belongs to "Play effects"); 0 in a byte means its
// default, so a file written before them reads as the defaults:
//
// | offset | field             | stored as                     | 0 means |
// |--------|-------------------|-------------------------------|---------|
// | 19     | speed             | percent / 5 (5..40)           | 100 %   |
// | 20     | metronome         | 1 on                          | off     |
// | 21     | count-in          | 1 on                          | off     |
// | 22     | to the grid's end | 1 plays on to column 4,000    | off     |
// | 23     | trainer start     | percent / 5 (5..40)           | 60 %    |
// | 24     | trainer step      | percent (1..50)               | 5 %     |
// | 25     | trainer target    | percent / 5 (5..40)           | 100 %   |
// | 26     | trainer on        | 1 on                          | off     |
#pragma once

#include "app/config_file.h"
#include "sound/practice.h"

struct PracticeSettings {
  int speed_percent = sound::kNormalSpeedPercent;
  bool metronome = false;
  bool count_in = false;
  bool play_to_grid_end = false;
  bool trainer_on = false;
  sound::SpeedTrainer trainer{60, 5, 100};

  // What the sequencer plays with, the loop given (none: first 0).
  sound::PracticeOptions Options(const sound::LoopRange& loop) const;
};

PracticeSettings ReadPracticeSettings(const TConfigRecord& record);
void WritePracticeSettings(const PracticeSettings& settings, TConfigRecord& record);

constexpr int kMaxTrainerStep = 50;
