// The names of the 128 General MIDI programs, shown by the instrument lists
// of the Instrument and instrument-change dialogs.
#pragma once

#include <string>

// Program names indexed by General MIDI program number counted from 0; each at
// most 23 characters.
extern const char* const GMInstrumentNames[128];

// The list text of program i (0..127): i right-aligned in three characters, a
// blank, and the program's name.
std::string InstrumentItemText(int i);
