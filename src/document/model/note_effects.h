// Where a note effect stands beside its fret, and the marks it is written
// with. The editor's screen, the text export and the text import all read
// the one table below, so they always agree on which effects take a position
// in front of the fret, behind it, or on both sides, and which character
// stands for which effect.
#pragma once

#include <cstdint>

// One note effect the editor knows: its code (the byte a cell keeps) and the
// marks drawn in front of and behind the fret (0 where it draws none).
struct NoteEffectSign {
  uint8_t code;
  char front;
  char back;
};

// Hammer-on, pull-off, slides, bend, release, tap, slap, whammy bend, soft,
// harmonic, tremolo, bend up, vibrato, and 'v', which only comes in from
// song files.
inline constexpr NoteEffectSign kNoteEffectSigns[] = {
    {'h', 'h', 0},   {'p', 'p', 0},   {'/', '/', 0}, {'\\', '\\', 0}, {'b', 'b', 0},
    {'r', 'r', 0},   {'t', 't', 0},   {'s', 's', 0}, {'w', 'w', 0},   {'(', '(', ')'},
    {'<', '<', '>'}, {'{', '{', '}'}, {'^', 0, '^'}, {'~', 0, '~'},   {'v', 0, 'v'},
};

// Where code stands in kNoteEffectSigns, -1 for any other code. (An index,
// not a pointer: gcc's undefined-behaviour checks reject comparing a pointer
// to null in a constant expression.)
constexpr int NoteEffectIndex(uint8_t code) {
  for (int i = 0; i < static_cast<int>(sizeof kNoteEffectSigns / sizeof kNoteEffectSigns[0]); ++i) {
    if (kNoteEffectSigns[i].code == code) return i;
  }
  return -1;
}

// True when the effect code puts a mark in front of its fret: every code
// except the known effects drawn only behind it. Codes the table does not
// know (read from song files) are drawn in front as they are.
constexpr bool IsFrontEffect(uint8_t code) {
  const int sign = NoteEffectIndex(code);
  return code != 0 && (sign < 0 || kNoteEffectSigns[sign].front != 0);
}

// The mark a back effect draws behind its fret: the closing bracket for '(',
// '<' and '{', the code itself for '^', 'v' and '~'; 0 for any other code.
constexpr uint8_t BackEffectMark(uint8_t code) {
  const int sign = NoteEffectIndex(code);
  return sign < 0 ? 0 : static_cast<uint8_t>(kNoteEffectSigns[sign].back);
}

// True when the effect code puts a mark behind its fret.
constexpr bool IsBackEffect(uint8_t code) {
  return BackEffectMark(code) != 0;
}

// Reading text tab: the effect a character standing in front of a fret
// stands for, 0 when none. The letters count in capitals too ("H", "P", ...),
// as guitarists write them.
constexpr uint8_t EffectOfFrontMark(char c) {
  const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (const NoteEffectSign& sign : kNoteEffectSigns) {
    if (sign.front == 0) continue;
    if (sign.front == c || (lower != c && sign.front == lower)) return sign.code;
  }
  return 0;
}

// Reading text tab: the effect a character standing behind a fret closes or
// stands for, 0 when none.
constexpr uint8_t EffectOfBackMark(char c) {
  for (const NoteEffectSign& sign : kNoteEffectSigns) {
    if (sign.back != 0 && sign.back == c) return sign.code;
  }
  return 0;
}
