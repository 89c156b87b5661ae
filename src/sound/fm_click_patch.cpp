// The click: the modulator seven times the carrier's frequency with full
// feedback for a woody edge, both operators at the fastest attack, a fast
// decay to silence (sustain level at its lowest, no sustain bit) and the
// fastest release.
#include "sound/fm_click_patch.h"

const FMPatch FMClickPatch = {{0x07, 0x01, 0x0C, 0x00, 0xF8, 0xF9, 0xFF, 0xFF, 0x00, 0x00, 0x0E}};
