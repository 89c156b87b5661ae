/*
 * Checks the WAV output byte by byte against a header spelled out by hand. The header functions
 * are compared with it directly; the writer is run inside ReplaceFileWith, whose callback appends
 * frames, finishes and returns whether all of that worked, and the finished file is then read back
 * from a temporary folder. One expected header, for two frames, serves several tests, so a change
 * to it affects each of them.
 */
#include "audio/wav_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace {

// Builds the string one char at a time, so zero bytes are kept and values above 127, such as 0xBB,
// keep their bit pattern.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int value : values) out.push_back(static_cast<char>(value));
  return out;
}

// 48,000 Hz, 16-bit stereo PCM: every field of the header, little-endian.
const std::string kHeaderOfTwoFrames = "RIFF" + Bytes({44, 0, 0, 0}) + "WAVE" + "fmt " +
                                       Bytes({16, 0, 0, 0, 1, 0, 2, 0}) +
                                       Bytes({0x80, 0xBB, 0, 0}) +     // 48,000
                                       Bytes({0x00, 0xEE, 0x02, 0}) +  // 192,000
                                       Bytes({4, 0, 16, 0}) + "data" + Bytes({8, 0, 0, 0});

TEST(WavWriterTest, HeaderFields) {
  // The argument counts data bytes, not frames: two stereo frames of 4 bytes make 8. The RIFF size
  // is then 36 + 8 = 44, as it leaves out the first 8 bytes of the file.
  const auto header = platform::WavHeader(8);
  EXPECT_EQ(std::string(header.begin(), header.end()), kHeaderOfTwoFrames);
}

TEST(WavWriterTest, AStreamedHeaderLeavesBothSizesAtTheirMaximum) {
  const auto header = platform::StreamedWavHeader();
  std::string expected = kHeaderOfTwoFrames;
  // Offset 4 holds the RIFF size and offset 40 the data size; every other byte must equal that of
  // the ordinary header.
  expected.replace(4, 4, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  expected.replace(40, 4, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(std::string(header.begin(), header.end()), expected);
}

TEST(WavWriterTest, FileHoldsHeaderThenFramesLittleEndian) {
  kordex_test::TempDir dir;
  const platform::FileResult written =
      platform::ReplaceFileWith(dir.path() + "out.wav", [](platform::ReplacementContent& content) {
        platform::WavWriter writer(content);
        const int16_t first[] = {1, -1};
        const int16_t second[] = {0x1234, -32768};
        // Append counts frames, so a count of 1 takes two values, left and right. The && chain
        // stops at the first failure and reaches Finish only after both appends succeeded.
        return writer.Append(first, 1) && writer.Append(second, 1) && writer.Finish();
      });
  ASSERT_TRUE(written.Ok()) << written.Reason();
  EXPECT_EQ(dir.Read("out.wav"),
            kHeaderOfTwoFrames + Bytes({1, 0, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x80}));
}

// More frames than one write holds: every frame arrives, in order.
TEST(WavWriterTest, ALongRenderArrivesWhole) {
  kordex_test::TempDir dir;
  std::vector<int16_t> frames(2 * 40'000);
  // The values wrap around 16 bits: i = 4681 gives 32767 and i = 4682 gives -32762. As 7 is odd,
  // the pattern repeats only after 65,536 values, so a lost or swapped block of 2000 values shows
  // up as a mismatch.
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<int16_t>(i * 7);
  ASSERT_TRUE(platform::ReplaceFileWith(dir.path() + "long.wav",
                                        [&frames](platform::ReplacementContent& content) {
                                          platform::WavWriter writer(content);
                                          // The index counts single values, so a step of 2000 is
                                          // 1000 frames, and the 80,000 values go out in 40 calls.
                                          for (size_t at = 0; at < frames.size(); at += 2 * 1000) {
                                            if (!writer.Append(&frames[at], 1000)) return false;
                                          }
                                          return writer.Finish();
                                        })
                  .Ok());
  const std::string file = dir.Read("long.wav");
  ASSERT_EQ(file.size(), platform::kWavHeaderBytes + 4 * 40'000);
  const auto header = platform::WavHeader(4 * 40'000);
  EXPECT_EQ(file.substr(0, header.size()), std::string(header.begin(), header.end()));
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto at = platform::kWavHeaderBytes + 2 * i;
    // Going through uint8_t prevents sign extension: a low byte of 0xFF would otherwise become -1
    // and overwrite the high byte in the OR.
    const auto value = static_cast<uint16_t>(static_cast<uint8_t>(file[at]) |
                                             static_cast<uint8_t>(file[at + 1]) << 8);
    ASSERT_EQ(static_cast<int16_t>(value), frames[i]) << "value " << i;
  }
}

}  // namespace
