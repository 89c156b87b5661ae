// The sound cards of the configuration, in the order of its radio buttons
// (the number stored as the configuration's card kind), and the sound
// layer's driver kind each one plays through.
#pragma once

#include <cstdint>

#include "sound/sound_layer.h"

namespace sound {

// A damaged configuration may hold a number beyond kMpu401: such a card
// never answers.
enum class SoundCard : uint16_t {
  kNone = 0,
  kAdlib = 1,   // "Adlib compatible": sdOPL2
  kSbPro = 2,   // "SB Pro/16": sdOPL3
  kSbMidi = 3,  // "SB MIDI Out": sdSBMidi
  kMpu401 = 4,  // "MPU-401 MIDI Out": sdMPU401
};

// The driver kind of a card; sdNone for kNone and any number beyond the cards.
constexpr uint8_t DriverKindOf(SoundCard card) {
  switch (card) {
    case SoundCard::kAdlib:
      return sdOPL2;
    case SoundCard::kSbPro:
      return sdOPL3;
    case SoundCard::kSbMidi:
      return sdSBMidi;
    case SoundCard::kMpu401:
      return sdMPU401;
    case SoundCard::kNone:
      break;
  }
  return sdNone;
}

// The cards played by the FM chip (which always needs its programs).
constexpr bool IsFmCard(SoundCard card) {
  return card == SoundCard::kAdlib || card == SoundCard::kSbPro;
}

}  // namespace sound
