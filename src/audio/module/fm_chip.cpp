#include "fm_chip.h"

extern "C" {
#include <adplug/nukedopl.h>
}

namespace sound_module {

namespace {
constexpr int kSampleRateHz = 48'000;
constexpr int64_t kChunkFrames = 256;
}  // namespace

FmChip::FmChip() : chip_(std::make_unique<opl3_chip>()) {
  OPL3_Reset(chip_.get(), kSampleRateHz);
}

FmChip::~FmChip() = default;

void FmChip::RenderUntil(int64_t until, int32_t* accum) {
  int16_t chunk[2 * kChunkFrames];
  while (position_ < until && !silent_) {
    const int64_t frames = until - position_ < kChunkFrames ? until - position_ : kChunkFrames;
    OPL3_GenerateStream(chip_.get(), chunk, static_cast<Bit32u>(frames));
    bool zero = true;
    for (int64_t i = 0; i < 2 * frames; ++i) {
      accum[i] += chunk[i];
      zero = zero && chunk[i] == 0;
    }
    accum += 2 * frames;
    position_ += frames;
    silent_ = zero && AllSlotsQuiet();
  }
  if (position_ < until) position_ = until;
}

void FmChip::Write(uint16_t reg, uint8_t value) {
  OPL3_WriteReg(chip_.get(), reg, value);
  silent_ = false;
}

bool FmChip::AllSlotsQuiet() const {
  for (const opl3_slot& slot : chip_->slot) {
    if (slot.key != 0 || slot.eg_rout != 0x1FF) return false;
  }
  return true;
}

}  // namespace sound_module
