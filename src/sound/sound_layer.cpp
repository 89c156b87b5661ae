// Output selection and detection. No FM chip or MIDI device is attached yet,
// so every detection reports that nothing answers.
#include "sound/sound_layer.h"

uint8_t SoundKind = sdNone;
uint16_t SoundPort = 0;

namespace {

bool IsDriverKind(int driver) {
  return driver >= sdNone && driver <= sdSBMidi;
}

// Whether an FM chip answers at port.
bool DetectFmChip(uint16_t /*port*/) {
  return false;
}

// Whether a MIDI interface of kind driver answers at port.
bool DetectMidiOutput(int /*driver*/, uint16_t /*port*/) {
  return false;
}

}  // namespace

uint16_t DefaultSoundPort(int driver) {
  switch (driver) {
    case sdNone:
    case sdOPL2:
    case sdOPL3:
      return 0x388;
    case sdMPU401:
      return 0x330;
    case sdSBMidi:
      return 0x220;
    default:
      return 0;
  }
}

void SoundDone() {}

bool SoundInit(int driver, uint16_t port) {
  SoundDone();
  SoundKind = IsDriverKind(driver) ? static_cast<uint8_t>(driver) : sdNone;
  SoundPort = port != 0 ? port : DefaultSoundPort(driver);

  bool answered = false;
  switch (SoundKind) {
    case sdOPL2:
    case sdOPL3:
      answered = DetectFmChip(SoundPort);
      break;
    case sdMPU401:
    case sdSBMidi:
      answered = DetectMidiOutput(SoundKind, SoundPort);
      break;
    default:
      break;
  }
  if (!answered) SoundKind = sdNone;
  return SoundKind != sdNone;
}
