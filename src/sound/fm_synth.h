// The FM side of the sound layer: an OPL2 (9 voices) or OPL3 (18 voices) chip
// reached through its four I/O ports, General MIDI programs mapped onto
// two-operator patches, and chip voices allocated per note. The sound layer
// owns one and calls it when its kind is sdOPL2 or sdOPL3.
#pragma once

#include <array>
#include <cstdint>

#include "sound/fm_patch_table.h"

// The chip's I/O ports as the FM code sees them (address/status and data of
// each bank at the base port .. base port + 3). The chip model implements it;
// tests may record or refuse.
class OplPortIo {
 public:
  virtual ~OplPortIo() = default;
  virtual void Out(uint16_t port, uint8_t value) = 0;
  virtual uint8_t In(uint16_t port) = 0;
};

// One chip voice: stamp 0 = free, otherwise the allocation counter's value when
// the voice was last taken; channel and note of the note it plays.
struct FMVoiceState {
  uint8_t stamp;
  uint8_t channel;
  uint8_t note;
};

// The chip's frequency numbers of the twelve semitones from C upwards.
extern const uint16_t FNumberTable[12];

class FmDriver {
 public:
  // The kind (sdOPL2, sdOPL3, or anything else for none) and the base port
  // the next operations use.
  void Select(uint8_t kind, uint16_t port);
  // The kind detection left: sdNone after a failed one.
  uint8_t Kind() const { return kind_; }

  // The ports the FM code talks to; with none attached every read answers
  // 0xFF and writes go nowhere, so no chip is detected.
  void FMSetPort(OplPortIo* io) { port_io_ = io; }

  // Writes value to chip register reg (0x000..0x0FF first bank,
  // 0x100..0x1FF second bank, OPL3 only) through the ports at the base port,
  // with the settling reads the chip needs (many with an OPL2, one with an OPL3).
  void OPLWrite(uint16_t reg, uint8_t value);

  // Detects and initialises the chip for the kind (sdOPL2 or sdOPL3); on
  // failure the kind becomes sdNone and the answer false.
  bool FMDetect();
  // Leaves OPL3 mode when the kind is sdOPL3 (the FM part of SoundDone).
  void FMDone();

  // The note operations take channels 0..15 and notes, velocities and programs
  // 0..127; larger values from damaged songs are clamped where they would
  // overflow a table or a register field.

  // Sets the program the channel's next notes get; writes nothing to the chip.
  void FMProgramChange(uint8_t channel, uint8_t program);
  // Takes a voice and starts note on it with the channel's program.
  void FMNoteOn(uint8_t channel, uint8_t note, uint8_t velocity);
  // Releases and frees the lowest-numbered voice given note on channel: the
  // note fades within a few milliseconds. The velocity is not used.
  void FMNoteOff(uint8_t channel, uint8_t note, uint8_t velocity);
  // Retunes the voice playing old_note to new_note without a new attack; starts
  // new_note when no voice plays old_note.
  void FMNoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note, uint8_t velocity);
  // Silences and frees every voice of channel.
  void FMAllNotesOff(uint8_t channel);

  // Takes a voice for a new note: a free one if any (the one whose note ended
  // longest ago, so a release still fading is not cut), else the least
  // recently allocated one (which keeps sounding until it is rewritten).
  // Returns its number.
  uint8_t FMAllocateVoice();

  // Number of usable voices: 9 with an OPL2, 18 with an OPL3.
  uint8_t FMVoiceCount() const { return voice_count_; }
  // The voice by number, 1 .. 18 (a test may free one by its stamp).
  FMVoiceState& FMVoice(uint8_t voice) { return voices_[voice]; }
  const FMVoiceState& FMVoice(uint8_t voice) const { return voices_[voice]; }
  // The program last set for a logical channel (0..15).
  uint8_t ChannelProgram(uint8_t channel) const { return channel_program_[channel]; }
  // The allocation counter, cycling 1..100 (0 before the first allocation).
  uint8_t AllocStamp() const { return alloc_stamp_; }

 private:
  void PortOut(uint16_t port, uint8_t value);
  uint8_t PortIn(uint16_t port);
  void SetInstrumentAndLevel(uint8_t voice, uint8_t channel, uint8_t velocity);
  void SetPitch(uint8_t voice, uint8_t note, bool key_off_first, bool key_on);
  template <typename Eligible>
  uint8_t OldestVoice(Eligible eligible) const;
  uint8_t FindVoice(uint8_t channel, uint8_t note) const;
  void SilenceVoice(uint8_t voice);
  uint8_t LongestFreeVoice() const;
  static uint16_t PitchWord(uint8_t note);
  bool DetectOpl2();
  bool DetectOpl3();

  OplPortIo* port_io_ = nullptr;
  uint8_t kind_ = 0;
  uint16_t port_ = 0x388;
  uint8_t voice_count_ = 9;
  // FMVoice[0] is unused.
  std::array<FMVoiceState, 19> voices_{};
  std::array<uint8_t, 16> channel_program_{};
  uint8_t alloc_stamp_ = 0;
  // When each voice's note last ended, counted in note-offs (0 = never).
  std::array<uint64_t, 19> released_order_{};
  uint64_t releases_ = 0;
};
