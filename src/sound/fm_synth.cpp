// The FM driver: register writes through the chip's ports, the timer test that
// finds the chip, per-note voice allocation and the five note operations.
#include "sound/fm_synth.h"

#include <algorithm>

#include "sound/fm_click_patch.h"
#include "sound/sound_layer.h"

// Computed for the chip's clock as the stream hears it: the chip runs at
// 49,716 Hz, and the resampler to 48,000 Hz steps 988/1024 of a chip sample
// per stream frame, so a chip sample lasts 1024 / (988 x 48,000) s. Each value
// is the nearest whole number to f x 2^20 / that rate with f the semitone's
// equal-tempered frequency (A4 = 440 Hz) in block 4; every note then sounds
// within 1.8 cents of its pitch.
const uint16_t FNumberTable[12] = {0x159, 0x16D, 0x183, 0x19A, 0x1B2, 0x1CC,
                                   0x1E7, 0x204, 0x223, 0x244, 0x266, 0x28B};

namespace {

// Modulator operator offsets of voices 1..9; voices 10..18 use the same in the
// second bank. The carrier sits three operators further.
constexpr uint16_t kModulatorOffset[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};

// The highest block the chip's three block bits hold.
constexpr int kHighestBlock = 7;

// Release rate 15: 96 dB in about 2.4 ms.
constexpr uint8_t kFastestRelease = 0x0F;

uint16_t BankOffset(uint8_t voice) {
  return voice > 9 ? 0x100 : 0x000;
}

uint16_t ChannelOffset(uint8_t voice) {
  return static_cast<uint16_t>(BankOffset(voice) + (voice - 1) % 9);
}

uint16_t ModulatorOffset(uint8_t voice) {
  return BankOffset(voice) + kModulatorOffset[(voice - 1) % 9];
}

// Damaged songs can carry values above 127; the chip operations never see them.
uint8_t Clamp7(uint8_t value) {
  return std::min<uint8_t>(value, 127);
}

uint8_t ClampChannel(uint8_t channel) {
  return std::min<uint8_t>(channel, 15);
}

// The carrier's output level for a velocity: the patch's own level at 127,
// half its loudness range at 1, silence at 0.
uint8_t CarrierLevel(uint8_t patch_level_byte, uint8_t velocity) {
  const int scaled_velocity = velocity > 0 ? Clamp7(velocity) / 2 + 64 : 0;
  const int out = 63 - (patch_level_byte & 0x3F);
  const int level = 63 - (out * scaled_velocity * 2 + 127) / 254;
  return static_cast<uint8_t>((patch_level_byte & 0xC0) | level);
}

}  // namespace

void FmDriver::PortOut(uint16_t port, uint8_t value) {
  if (port_io_ != nullptr) port_io_->Out(port, value);
}

uint8_t FmDriver::PortIn(uint16_t port) {
  return port_io_ != nullptr ? port_io_->In(port) : 0xFF;
}

void FmDriver::SetInstrumentAndLevel(uint8_t voice, uint8_t channel, uint8_t velocity) {
  const uint8_t* patch = channel == kFmClickChannel
                             ? FMClickPatch.bytes
                             : FMPatchTable[Clamp7(channel_program_[channel])].bytes;
  const uint16_t mod = ModulatorOffset(voice);
  const uint16_t car = mod + 3;
  OPLWrite(0x20 + mod, patch[0]);
  OPLWrite(0x20 + car, patch[1]);
  OPLWrite(0x40 + mod, patch[2]);
  OPLWrite(0x40 + car, CarrierLevel(patch[3], velocity));
  OPLWrite(0x60 + mod, patch[4]);
  OPLWrite(0x60 + car, patch[5]);
  OPLWrite(0x80 + mod, patch[6]);
  OPLWrite(0x80 + car, patch[7]);
  OPLWrite(0xE0 + mod, patch[8]);
  OPLWrite(0xE0 + car, patch[9]);
  OPLWrite(0xC0 + ChannelOffset(voice), patch[10] | 0x30);
}

uint16_t FmDriver::PitchWord(uint8_t note) {
  const uint8_t clamped = Clamp7(note);
  // Notes from 108 up would need block 8 and more, which would spill into the
  // key-on bit; they sound in the highest block instead.
  const int block = std::clamp(clamped / 12 - 1, 0, kHighestBlock);
  return static_cast<uint16_t>(FNumberTable[clamped % 12] + block * 1024);
}

void FmDriver::SetPitch(uint8_t voice, uint8_t note, bool key_off_first, bool key_on) {
  const uint16_t word = PitchWord(note);
  const uint16_t chan = ChannelOffset(voice);
  const auto high = static_cast<uint8_t>(word >> 8);
  OPLWrite(0xA0 + chan, static_cast<uint8_t>(word & 0xFF));
  if (key_off_first) OPLWrite(0xB0 + chan, high);
  if (key_on) OPLWrite(0xB0 + chan, high | 0x20);
}

// Among the usable voices that pass eligible, the one with the smallest stamp,
// the lowest-numbered on equal stamps; 0 when none passes.
template <typename Eligible>
uint8_t FmDriver::OldestVoice(Eligible eligible) const {
  uint8_t best = 0;
  for (uint8_t v = 1; v <= voice_count_; ++v) {
    if (eligible(voices_[v]) && (best == 0 || voices_[v].stamp < voices_[best].stamp)) best = v;
  }
  return best;
}

// The lowest-numbered usable voice that was given note on channel, or 0. A
// released voice keeps its channel and note, so a sounding voice is preferred:
// otherwise, with the same note sounding twice, the second note-off would find
// the first, released voice again and the second note would hang.
uint8_t FmDriver::FindVoice(uint8_t channel, uint8_t note) const {
  uint8_t released = 0;
  for (uint8_t v = 1; v <= voice_count_; ++v) {
    if (voices_[v].channel != channel || voices_[v].note != note) continue;
    if (voices_[v].stamp != 0) return v;
    if (released == 0) released = v;
  }
  return released;
}

// Ends the voice's note along a ramp rather than a step: the carrier is given
// the fastest release rate (its sustain level kept) and the key goes off, so
// the sound dies within a few milliseconds without the click a level jump to
// silence would make. The next note on the voice writes the patch again.
void FmDriver::SilenceVoice(uint8_t voice) {
  const uint8_t* patch = FMPatchTable[Clamp7(channel_program_[voices_[voice].channel])].bytes;
  const uint16_t car = ModulatorOffset(voice) + 3;
  OPLWrite(0x80 + car, static_cast<uint8_t>((patch[7] & 0xF0) | kFastestRelease));
  OPLWrite(0xB0 + ChannelOffset(voice), static_cast<uint8_t>(PitchWord(voices_[voice].note) >> 8));
  voices_[voice].stamp = 0;
  released_order_[voice] = ++releases_;
}

// The free voice whose note ended longest ago (never used counts as longest,
// the lowest-numbered first), or 0: a voice just released is still fading, and
// starting a note on it at once would cut its release with a click.
uint8_t FmDriver::LongestFreeVoice() const {
  uint8_t best = 0;
  for (uint8_t v = 1; v <= voice_count_; ++v) {
    if (voices_[v].stamp != 0) continue;
    if (best == 0 || released_order_[v] < released_order_[best]) best = v;
  }
  return best;
}

bool FmDriver::DetectOpl2() {
  const uint16_t p = port_;
  OPLWrite(4, 0x60);
  OPLWrite(4, 0x80);
  const uint8_t s1 = PortIn(p) & 0xE0;
  OPLWrite(2, 0xFF);
  OPLWrite(4, 0x21);
  uint8_t s2 = 0;
  for (int i = 0; i < 250; ++i) {
    s2 = PortIn(p) & 0xE0;
    if (s2 == 0xC0) break;
  }
  OPLWrite(4, 0x60);
  OPLWrite(4, 0x80);
  if (s1 != 0 || s2 != 0xC0) {
    kind_ = sdNone;
    return false;
  }
  OPLWrite(1, 0x20);
  OPLWrite(8, 0);
  OPLWrite(0xBD, 0);
  voice_count_ = 9;
  return true;
}

bool FmDriver::DetectOpl3() {
  if ((PortIn(port_) & 0x04) != 0) {
    kind_ = sdNone;
    return false;
  }
  kind_ = sdOPL2;
  if (!DetectOpl2()) return false;
  kind_ = sdOPL3;
  OPLWrite(0x105, 1);
  OPLWrite(0x104, 0);
  voice_count_ = 18;
  return true;
}

void FmDriver::Select(uint8_t kind, uint16_t port) {
  kind_ = kind;
  port_ = port;
}

void FmDriver::OPLWrite(uint16_t reg, uint8_t value) {
  const uint16_t p = port_;
  const auto low = static_cast<uint8_t>(reg & 0xFF);
  if (kind_ == sdOPL3) {
    const uint16_t address_port = reg >= 0x100 ? p + 2 : p;
    PortOut(address_port, low);
    PortIn(address_port);
    PortOut(address_port + 1, value);
    return;
  }
  PortOut(p, low);
  for (int i = 0; i < 6; ++i) PortIn(p);
  PortOut(p + 1, value);
  for (int i = 0; i < 36; ++i) PortIn(p);
}

bool FmDriver::FMDetect() {
  if (kind_ == sdOPL3) return DetectOpl3();
  if (kind_ == sdOPL2) return DetectOpl2();
  kind_ = sdNone;
  return false;
}

void FmDriver::FMDone() {
  if (kind_ != sdOPL3) return;
  OPLWrite(0x105, 0);
  OPLWrite(0x104, 0);
}

uint8_t FmDriver::FMAllocateVoice() {
  alloc_stamp_ = alloc_stamp_ >= 100 ? 1 : alloc_stamp_ + 1;
  // Voices taken before the counter last wrapped carry stamps above it and
  // are older than every other.
  uint8_t chosen = LongestFreeVoice();
  if (chosen == 0)
    chosen = OldestVoice([this](const FMVoiceState& s) { return s.stamp > alloc_stamp_; });
  if (chosen == 0) chosen = OldestVoice([](const FMVoiceState&) { return true; });
  voices_[chosen].stamp = alloc_stamp_;
  return chosen;
}

void FmDriver::FMProgramChange(uint8_t channel, uint8_t program) {
  channel_program_[ClampChannel(channel)] = Clamp7(program);
}

void FmDriver::FMNoteOn(uint8_t channel, uint8_t note, uint8_t velocity) {
  channel = ClampChannel(channel);
  const uint8_t v = FMAllocateVoice();
  voices_[v].channel = channel;
  voices_[v].note = note;
  SetInstrumentAndLevel(v, channel, velocity);
  SetPitch(v, note, true, true);
}

void FmDriver::FMNoteOff(uint8_t channel, uint8_t note, uint8_t /*velocity*/) {
  const uint8_t v = FindVoice(ClampChannel(channel), note);
  if (v != 0) SilenceVoice(v);
}

void FmDriver::FMNoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note, uint8_t velocity) {
  channel = ClampChannel(channel);
  const uint8_t v = FindVoice(channel, old_note);
  if (v == 0) {
    FMNoteOn(channel, new_note, velocity);
    return;
  }
  voices_[v].note = new_note;
  SetInstrumentAndLevel(v, channel, velocity);
  SetPitch(v, new_note, false, true);
}

void FmDriver::FMAllNotesOff(uint8_t channel) {
  channel = ClampChannel(channel);
  for (uint8_t v = 1; v <= voice_count_; ++v) {
    if (voices_[v].channel == channel) SilenceVoice(v);
  }
}
