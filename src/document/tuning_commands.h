// The two commands the Tuning dialog's own controls send to it. They are the
// program's numbers for them; the document layer keeps its copy here because
// it cannot see the application's command table.
#pragma once

#include <cstdint>

// A note selector changed its note, or was drawn for the first time.
constexpr uint16_t cmNoteChanged = 5500;
// A preset button was pressed or moved to.
constexpr uint16_t cmPresetChosen = 5501;
