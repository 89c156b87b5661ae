// The command-to-key table: note effects, bar structure, moves and track
// effects.
#include "app/command_keys.h"

#include "app/commands.h"

namespace {

constexpr CommandKey kCommandKeys[] = {
    {cmHammerOn, 0x0048},          // "H"
    {cmPullOff, 0x0050},           // "P"
    {cmSlideUp, 0x002F},           // "/"
    {cmSlideDown, 0x005C},         // "\"
    {cmBendUp, 0x005E},            // "^"
    {cmBend, 0x0042},              // "B"
    {cmReleaseBend, 0x0052},       // "R"
    {cmVibrato, 0x007E},           // "~"
    {cmTap, 0x0054},               // "T"
    {cmSlap, 0x0053},              // "S"
    {cmSoft, 0x0028},              // "("
    {cmHarmonic, 0x003C},          // "<"
    {cmMutedString, 0x0058},       // "X"
    {cmStopString, 0x002A},        // "*"
    {cmTremolo, 0x007B},           // "{"
    {cmWhammyBend, 0x0057},        // "W"
    {cmBarLine, 0x007C},           // "|"
    {cmRepeatSign, 0x0012},        // Ctrl+R
    {cmRepeatStart, 0x0013},       // Ctrl+S
    {cmStaffBreak, 0x000B},        // Ctrl+K
    {cmShiftLeft, 0x5300},         // Del
    {cmShiftRight, 0x5200},        // Ins
    {cmDeleteSpace, 0x0600},       // Ctrl+Del
    {cmInsertSpace, 0x0400},       // Ctrl+Ins
    {cmNextBar, 0x7400},           // Ctrl+Right
    {cmPrevBar, 0x7300},           // Ctrl+Left
    {cmFirstBar, 0x7700},          // Ctrl+Home
    {cmLastNote, 0x7500},          // Ctrl+End
    {cmNextTrack, 0x5100},         // PgDn
    {cmPrevTrack, 0x4900},         // PgUp
    {cmStrokeDown, 0x0004},        // Ctrl+D
    {cmStrokeUp, 0x0015},          // Ctrl+U
    {cmInstrumentChange, 0x0009},  // Ctrl+I
    {cmTempoChange, 0x0014},       // Ctrl+T
    {cmVolumeChange, 0x000F},      // Ctrl+O
    {cmClearEffect, 0x0E7F},       // Ctrl+Backspace
};

}  // namespace

std::span<const CommandKey> ForwardedCommandKeys() {
  return kCommandKeys;
}

std::optional<uint16_t> ForwardedKeyFor(uint16_t command) {
  for (const CommandKey& entry : kCommandKeys) {
    if (entry.command == command) return entry.key_code;
  }
  return std::nullopt;
}
