// The small dialog that asks for one whole number (a tempo, a volume, a
// repeat count): a labelled numeric field with OK and Cancel.
#pragma once

#include <cstdint>
#include <string_view>

// Runs the dialog (width columns wide, 7 rows, centred) with the field
// showing initial, taking at most digits characters and values min..max.
// Returns the value entered, or -1 when the dialog was cancelled.
int32_t RunNumberDialog(int width, std::string_view title, std::string_view label, int32_t min,
                        int32_t max, int32_t initial, int digits);
