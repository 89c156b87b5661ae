// The metronome's FM click: notes on the percussion channel take the click
// patch whatever program the channel was given, and the patch is short.
#include "sound/fm_click_patch.h"

#include <gtest/gtest.h>

#include "sound/fm_synth.h"
#include "sound/opl_port_model.h"
#include "sound/sound_layer.h"
#include "support/sound/recording_fm_writer.h"

namespace {

TEST(FmClickPatch, ThePercussionChannelPlaysTheClickWhateverItsProgram) {
  RecordingFmWriter writer;
  OplPortModel chip{&writer, 0x388};
  FmDriver fm;
  fm.FMSetPort(&chip);
  fm.Select(sdOPL3, 0x388);
  ASSERT_TRUE(fm.FMDetect());
  fm.FMProgramChange(kFmClickChannel, 24);
  writer.Clear();
  fm.FMNoteOn(kFmClickChannel, 76, 127);
  const uint8_t* click = FMClickPatch.bytes;
  ASSERT_GE(writer.writes.size(), 11u);
  EXPECT_EQ(writer.writes[0], (RegWrite{0x20, click[0]}));
  EXPECT_EQ(writer.writes[4], (RegWrite{0x60, click[4]}));
  EXPECT_EQ(writer.writes[6], (RegWrite{0x80, click[6]}));
  EXPECT_EQ(writer.writes[10], (RegWrite{0xC0, static_cast<uint8_t>(click[10] | 0x30)}));

  writer.Clear();
  fm.FMNoteOn(3, 60, 127);  // any other channel keeps its program's row
  EXPECT_EQ(writer.writes[2].value, FMPatchTable[0].bytes[2]) << "the second voice's modulator";
}

TEST(FmClickPatch, TheClickDecaysToSilenceWithoutSustain) {
  const uint8_t* click = FMClickPatch.bytes;
  EXPECT_EQ(click[1] & 0x20, 0) << "the carrier's sustain bit is off: it decays on";
  EXPECT_EQ(click[5] >> 4, 0xF) << "the fastest attack";
  EXPECT_EQ(click[7] >> 4, 0xF) << "it decays to the lowest level";
  EXPECT_GE(click[5] & 0x0F, 8) << "and decays fast";
}

}  // namespace
