// The practice settings as bytes of the configuration record.
#include "app/practice_settings.h"

#include <algorithm>

namespace {

// These offsets are the file format. Moving one would make existing configuration files read back
// under the wrong setting.
constexpr size_t kSpeedByte = 19;
constexpr size_t kMetronomeByte = 20;
constexpr size_t kCountInByte = 21;
constexpr size_t kGridEndByte = 22;
constexpr size_t kTrainerStartByte = 23;
constexpr size_t kTrainerStepByte = 24;
constexpr size_t kTrainerTargetByte = 25;
constexpr size_t kTrainerOnByte = 26;

// A stored 15 gives 75 %. A byte beyond the range, such as 200, would give 1000 % and is clamped
// to the maximum.
int PercentOf(uint8_t stored, int fallback) {
  if (stored == 0) return fallback;
  return sound::ClampSpeed(stored * sound::kSpeedStepPercent);
}

// The inverse of PercentOf, valid only when both get the same fallback. For the trainer's start
// (fallback 60), 60 is stored as 0 and 75 as 15.
uint8_t StoredPercent(int percent, int fallback) {
  if (percent == fallback) return 0;
  return static_cast<uint8_t>(sound::ClampSpeed(percent) / sound::kSpeedStepPercent);
}

}  // namespace

sound::PracticeOptions PracticeSettings::Options(const sound::LoopRange& loop) const {
  sound::PracticeOptions options;
  options.speed_percent = speed_percent;
  options.loop = loop;
  // The trainer speeds up after each pass, so without an active loop it is left out even when
  // switched on.
  if (trainer_on && loop.Active()) options.trainer = trainer;
  options.metronome = metronome;
  options.count_in = count_in;
  // The setting and the option have opposite senses: playing on to the grid's end means not
  // stopping after the last column.
  options.stop_after_last_column = !play_to_grid_end;
  return options;
}

PracticeSettings ReadPracticeSettings(const TConfigRecord& record) {
  const auto& bytes = record.Bytes;
  PracticeSettings settings;
  settings.speed_percent = PercentOf(bytes[kSpeedByte], sound::kNormalSpeedPercent);
  settings.metronome = bytes[kMetronomeByte] != 0;
  settings.count_in = bytes[kCountInByte] != 0;
  settings.play_to_grid_end = bytes[kGridEndByte] != 0;
  settings.trainer.start = PercentOf(bytes[kTrainerStartByte], 60);
  // A stored 0 reads as 5, and a byte above the limit, such as 80, reads as 50.
  settings.trainer.step =
      bytes[kTrainerStepByte] == 0 ? 5 : std::min<int>(bytes[kTrainerStepByte], kMaxTrainerStep);
  settings.trainer.target = PercentOf(bytes[kTrainerTargetByte], 100);
  settings.trainer_on = bytes[kTrainerOnByte] != 0;
  return settings;
}

void WritePracticeSettings(const PracticeSettings& settings, TConfigRecord& record) {
  auto& bytes = record.Bytes;
  bytes[kSpeedByte] = StoredPercent(settings.speed_percent, sound::kNormalSpeedPercent);
  bytes[kMetronomeByte] = settings.metronome ? 1 : 0;
  bytes[kCountInByte] = settings.count_in ? 1 : 0;
  bytes[kGridEndByte] = settings.play_to_grid_end ? 1 : 0;
  bytes[kTrainerStartByte] = StoredPercent(settings.trainer.start, 60);
  // Clamping to at least 1 matters because 0 is the mark for the default: a step of 0 stored as it
  // is would read back as 5.
  const int step = std::clamp(settings.trainer.step, 1, kMaxTrainerStep);
  bytes[kTrainerStepByte] = step == 5 ? 0 : static_cast<uint8_t>(step);
  bytes[kTrainerTargetByte] = StoredPercent(settings.trainer.target, 100);
  bytes[kTrainerOnByte] = settings.trainer_on ? 1 : 0;
}
