// The FM driver on the offline chip, for measuring single notes: the driver's
// register writes land on the frame the player stands at, and the chip renders
// them into a stream of interleaved 16-bit stereo at 48,000 Hz.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audio/fm_renderer.h"
#include "sound/fm_synth.h"
#include "sound/opl_port_model.h"
#include "sound/sound_layer.h"

namespace kordex_test {

class FmNotePlayer : private sound::FmRegisterWriter {
 public:
  // Detects an OPL3 (18 voices) or OPL2 (9) on the offline chip.
  explicit FmNotePlayer(uint8_t kind = sdOPL3) {
    opened_ = renderer_.Open();
    fm.FMSetPort(&chip_);
    fm.Select(kind, 0x388);
    detected_ = fm.FMDetect();
  }
  bool Ready() const { return opened_ && detected_; }

  // Renders up to `frame`; the following driver calls land there.
  void RenderTo(int64_t frame) {
    if (frame > renderer_.position()) {
      const std::vector<int16_t> piece =
          renderer_.Render(static_cast<size_t>(frame - renderer_.position()));
      audio.insert(audio.end(), piece.begin(), piece.end());
    }
  }

  // One note of `program` on channel 0 from `on` to `off` (frames), rendered
  // to `off` + `after` frames.
  void Note(uint8_t program, uint8_t note, uint8_t velocity, int64_t on, int64_t off,
            int64_t after) {
    RenderTo(on);
    fm.FMProgramChange(0, program);
    fm.FMNoteOn(0, note, velocity);
    RenderTo(off);
    fm.FMNoteOff(0, note, 0);
    RenderTo(off + after);
  }

  FmDriver fm;
  std::vector<int16_t> audio;

 private:
  void WriteRegister(sound::TimelineNs, uint16_t reg, uint8_t value) override {
    renderer_.Write(renderer_.position(), reg, value);
  }

  platform::FmRenderer renderer_;
  OplPortModel chip_{this, 0x388};
  bool opened_ = false;
  bool detected_ = false;
};

}  // namespace kordex_test
