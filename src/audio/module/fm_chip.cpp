#include "fm_chip.h"

#include <algorithm>

extern "C" {
#include <adplug/nukedopl.h>
}

namespace sound_module {

namespace {
constexpr int kSampleRateHz = 48'000;
constexpr int64_t kChunkFrames = 256;
// y[n] = x[n] - x[n-1] + R y[n-1]: R = 1 - 2 pi 5 Hz / 48,000 Hz.
constexpr double kDcPole = 1.0 - 2.0 * 3.14159265358979 * 5.0 / kSampleRateHz;
}  // namespace

FmChip::FmChip() : chip_(std::make_unique<opl3_chip>()) {
  OPL3_Reset(chip_.get(), kSampleRateHz);
}

FmChip::~FmChip() = default;

void FmChip::RenderUntil(int64_t until, int32_t* accum) {
  int16_t chunk[2 * kChunkFrames];
  while (position_ < until && !(silent_ && BlockerAtRest())) {
    const int64_t frames = until - position_ < kChunkFrames ? until - position_ : kChunkFrames;
    // With every carrier released to full attenuation the chip gives out at
    // most a step or two of flicker around zero (a released modulator may
    // run on for seconds): that is silence. A chip quiet in every operator
    // is not run at all; the DC blocker's tail still sounds out.
    const bool unheard = silent_ || CarriersQuiet();
    if (!silent_) OPL3_GenerateStream(chip_.get(), chunk, static_cast<Bit32u>(frames));
    if (unheard) std::fill_n(chunk, 2 * frames, int16_t{0});
    AddBlocked(chunk, frames, accum);
    accum += 2 * frames;
    position_ += frames;
    if (!silent_) silent_ = AllSlotsQuiet();
  }
  if (position_ < until) position_ = until;
}

bool FmChip::BlockerAtRest() const {
  return last_in_[0] == 0 && last_in_[1] == 0 && last_out_[0] == 0 && last_out_[1] == 0;
}

void FmChip::AddBlocked(const int16_t* chunk, int64_t frames, int32_t* accum) {
  for (int64_t i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double in = chunk[2 * i + c];
      double out = in - last_in_[c] + kDcPole * last_out_[c];
      // Below half a step the blocker's tail would never round to a sample:
      // end it, so a quiet chip renders exact zeros and may stop running.
      if (in == 0 && last_in_[c] == 0 && out > -0.5 && out < 0.5) out = 0;
      last_in_[c] = in;
      last_out_[c] = out;
      const auto sample = static_cast<int32_t>(out < 0 ? out - 0.5 : out + 0.5);
      accum[2 * i + c] += sample;
    }
  }
}

void FmChip::Write(uint16_t reg, uint8_t value) {
  OPL3_WriteReg(chip_.get(), reg, value);
  silent_ = false;
}

bool FmChip::CarriersQuiet() const {
  for (const opl3_channel& channel : chip_->channel) {
    // The carrier is heard; so is the modulator when both sound side by side.
    for (int s = channel.con != 0 ? 0 : 1; s < 2; ++s) {
      if (channel.slots[s]->key != 0 || channel.slots[s]->eg_rout != 0x1FF) return false;
    }
  }
  return true;
}

bool FmChip::AllSlotsQuiet() const {
  for (const opl3_slot& slot : chip_->slot) {
    if (slot.key != 0 || slot.eg_rout != 0x1FF) return false;
  }
  return true;
}

}  // namespace sound_module
