/*
 * Checks the bytes of a 48,000 Hz stereo WAV file, first the header alone and then a whole file.
 * The second test opens a writer, appends frames in two calls and finishes it, then compares the
 * file with the same header constant. The last covers a failed Open and a missing Finish.
 */
#include "platform/wav_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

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
  // 8 data bytes are two frames of 4 bytes, and the RIFF size is 36 + 8 = 44.
  const auto header = platform::WavHeader(8);
  EXPECT_EQ(std::string(header.begin(), header.end()), kHeaderOfTwoFrames);
}

TEST(WavWriterTest, FileHoldsHeaderThenFramesLittleEndian) {
  kordex_test::TempDir dir;
  platform::WavWriter writer;
  ASSERT_TRUE(writer.Open(dir.path() + "out.wav"));
  const int16_t first[] = {1, -1};
  const int16_t second[] = {0x1234, -32768};
  // The count is in frames, so 1 takes both samples. In the file 0x1234 becomes 34 12 and -32768
  // becomes 00 80.
  ASSERT_TRUE(writer.Append(first, 1));
  ASSERT_TRUE(writer.Append(second, 1));
  ASSERT_TRUE(writer.Finish());
  EXPECT_EQ(dir.Read("out.wav"),
            kHeaderOfTwoFrames + Bytes({1, 0, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x80}));
}

TEST(WavWriterTest, UnwritableOrUnfinishedFileLeavesNothing) {
  kordex_test::TempDir dir;
  platform::WavWriter writer;
  std::string why;
  EXPECT_FALSE(writer.Open(dir.path() + "missing/out.wav", &why));
  EXPECT_FALSE(why.empty());
  {
    // Destroyed at the end of the block without Finish, which must remove the partly written file.
    platform::WavWriter abandoned;
    ASSERT_TRUE(abandoned.Open(dir.path() + "half.wav"));
    const int16_t frame[] = {5, 5};
    ASSERT_TRUE(abandoned.Append(frame, 1));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "half.wav"));
}

}  // namespace
