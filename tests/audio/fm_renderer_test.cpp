#include "audio/fm_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "fm_test_tone.h"

namespace {

using kordex_test::Onsets;

void Queue(platform::FmRenderer& renderer, const std::vector<kordex_test::RegisterWrite>& writes) {
  for (const auto& write : writes) renderer.Write(write.sample, write.reg, write.value);
}

// Notes queued at frames that fall anywhere within the renderer's chunks all
// start the same fixed number of frames after their frame.
TEST(FmRendererTest, NotesStartAtTheirFrames) {
  platform::FmRenderer renderer;
  std::string why;
  ASSERT_TRUE(renderer.Open(&why)) << why;
  const std::vector<int64_t> starts = {100, 6100, 12'100, 12'100 + 576, 20'000 + 333, 30'001};
  Queue(renderer, kordex_test::ToneSetup(0));
  for (const int64_t start : starts) {
    Queue(renderer, kordex_test::NoteOn(start));
    Queue(renderer, kordex_test::NoteOff(start + 300));
  }
  // Rendered in uneven pieces, as a caller's buffers may be.
  std::vector<int16_t> stream;
  for (const size_t frames : {777u, 512u, 4096u, 1u, 30'000u}) {
    const std::vector<int16_t> piece = renderer.Render(frames);
    stream.insert(stream.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(renderer.position(), 777 + 512 + 4096 + 1 + 30'000);

  const std::vector<int64_t> onsets = Onsets(stream.data(), stream.size() / 2);
  ASSERT_EQ(onsets.size(), starts.size());
  const int64_t delay = onsets[0] - starts[0];
  EXPECT_GE(delay, 0);
  EXPECT_LE(delay, 4);
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(onsets[i] - starts[i]), static_cast<double>(delay), 1)
        << "note " << i << " at " << starts[i];
  }
}

// A slow release goes on sounding long after the key is let go, and a note
// after the chip has fallen quiet still starts on its frame.
TEST(FmRendererTest, ReleaseRingsOutAndQuietChipWakesOnItsFrame) {
  platform::FmRenderer renderer;
  ASSERT_TRUE(renderer.Open());
  Queue(renderer, kordex_test::ToneSetup(0));
  renderer.Write(0, 0x83, 0x05);  // carrier release rate 5: about a second
  Queue(renderer, kordex_test::NoteOn(100));
  Queue(renderer, kordex_test::NoteOff(1000));
  const std::vector<int16_t> ringing = renderer.Render(48'000);
  int peak_late = 0;
  for (size_t i = 2 * 40'000; i < ringing.size(); i += 2) {
    peak_late = std::max(peak_late, std::abs(ringing[i]));
  }
  EXPECT_GT(peak_late, 16);

  renderer.Render(5 * 48'000);  // rings out, then the chip is quiet
  const int64_t start = renderer.position() + 777;
  renderer.Write(renderer.position(), 0x83, 0x0F);
  Queue(renderer, kordex_test::NoteOn(start));
  const std::vector<int16_t> after = renderer.Render(2000);
  const std::vector<int64_t> onsets = Onsets(after.data(), after.size() / 2);
  ASSERT_EQ(onsets.size(), 1u);
  EXPECT_NEAR(static_cast<double>(onsets[0]), 777, 1);
}

TEST(FmRendererTest, SilentChipRendersSilence) {
  platform::FmRenderer renderer;
  ASSERT_TRUE(renderer.Open());
  for (const int16_t value : renderer.Render(4800)) ASSERT_EQ(value, 0);
}

TEST(FmRendererTest, MissingModuleFailsWithAReason) {
  platform::FmRenderer renderer;
  std::string why;
  EXPECT_FALSE(renderer.Open(&why, "libkordex_no_such_module.so"));
  EXPECT_NE(why.find("libkordex_no_such_module.so"), std::string::npos) << why;
}

}  // namespace
