// The metronome's own FM sound: a short, bright tick that decays within a
// few tens of milliseconds and holds no sustain, played on the percussion
// channel whatever program that channel was given.
#pragma once

#include <cstdint>

#include "sound/fm_patch_table.h"

// General MIDI's percussion channel (10, counted from 0 here).
constexpr uint8_t kFmClickChannel = 9;

extern const FMPatch FMClickPatch;
