// Where a note effect stands beside its fret. The editor's screen and the text
// export both draw effects from these rules, so they always agree on which
// effects take a position in front of the fret, behind it, or on both sides.
#pragma once

#include <cstdint>

// True when the effect code puts a mark in front of its fret: every effect
// except the ones drawn only behind it (bend up '^', vibrato '~', and 'v',
// which only comes in from song files).
constexpr bool IsFrontEffect(uint8_t code) {
  return code != 0 && code != '~' && code != 'v' && code != '^';
}

// True when the effect code puts a mark behind its fret: soft '(', harmonic
// '<' and tremolo '{' close on that side, and '^', 'v', '~' stand only there.
constexpr bool IsBackEffect(uint8_t code) {
  switch (code) {
    case '(':
    case '<':
    case '{':
    case '^':
    case 'v':
    case '~':
      return true;
    default:
      return false;
  }
}

// The mark a back effect draws behind its fret: the closing bracket for '(',
// '<' and '{', the code itself for '^', 'v' and '~'; 0 for any other code.
constexpr uint8_t BackEffectMark(uint8_t code) {
  switch (code) {
    case '(':
      return ')';
    case '<':
      return '>';
    case '{':
      return '}';
    case '^':
    case 'v':
    case '~':
      return code;
    default:
      return 0;
  }
}
