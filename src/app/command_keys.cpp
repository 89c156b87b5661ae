// The command-to-key table: note effects, bar structure, moves and track
// effects.
#include "app/command_keys.h"

#include "app/commands.h"
#include "screen/key_codes.h"

namespace {

// Pairs each menu command with the key code that performs it, in one constant table that both
// functions read. ForwardedCommandKeys hands out the whole table, and ForwardedKeyFor searches it
// for one command. Nothing is built or changed at run time, so calls may come in any order.
constexpr CommandKey kCommandKeys[] = {
    {cmHammerOn, kb::Character('H')},
    {cmPullOff, kb::Character('P')},
    {cmSlideUp, kb::Character('/')},
    {cmSlideDown, kb::Character('\\')},
    {cmBendUp, kb::Character('^')},
    {cmBend, kb::Character('B')},
    {cmReleaseBend, kb::Character('R')},
    {cmVibrato, kb::Character('~')},
    {cmTap, kb::Character('T')},
    {cmSlap, kb::Character('S')},
    {cmSoft, kb::Character('(')},
    {cmHarmonic, kb::Character('<')},
    {cmMutedString, kb::Character('X')},
    {cmStopString, kb::Character('*')},
    {cmTremolo, kb::Character('{')},
    {cmWhammyBend, kb::Character('W')},
    {cmBarLine, kb::Character('|')},
    {cmRepeatSign, kb::ControlCharacter('R')},
    {cmRepeatStart, kb::ControlCharacter('S')},
    {cmStaffBreak, kb::ControlCharacter('K')},
    {cmShiftLeft, kb::Del},
    {cmShiftRight, kb::Ins},
    {cmDeleteSpace, kb::CtrlDel},
    {cmInsertSpace, kb::CtrlIns},
    {cmNextBar, kb::CtrlRight},
    {cmPrevBar, kb::CtrlLeft},
    {cmFirstBar, kb::CtrlHome},
    {cmLastNote, kb::CtrlEnd},
    {cmNextTrack, kb::PgDn},
    {cmPrevTrack, kb::PgUp},
    {cmStrokeDown, kb::ControlCharacter('D')},
    {cmStrokeUp, kb::ControlCharacter('U')},
    {cmInstrumentChange, kb::ControlCharacter('I')},
    {cmTempoChange, kb::ControlCharacter('T')},
    {cmVolumeChange, kb::ControlCharacter('O')},
    {cmClearEffect, kb::CtrlBack},
};

}  // namespace

// The span refers to the constant array, which lives as long as the program, so callers may keep
// it without copying.
std::span<const CommandKey> ForwardedCommandKeys() {
  return kCommandKeys;
}

// A linear search in table order: if a command were listed twice, the earlier entry would win.
std::optional<uint16_t> ForwardedKeyFor(uint16_t command) {
  for (const CommandKey& entry : kCommandKeys) {
    if (entry.command == command) return entry.key_code;
  }
  // An empty optional, not a zero key code, marks a command with no entry here.
  return std::nullopt;
}
