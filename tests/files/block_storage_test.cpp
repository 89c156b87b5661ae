// Run-length packing of blocks.
#include "files/block_storage.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace kordex_test {
namespace {

// Packs byte vectors in memory with WritePackedBlock, reads them back with ReadPackedBlock, and
// checks sizes, exact bytes and read statuses. A packed block is a row of chunks: a two-byte pair
// count, low byte first, then that many pairs of run length and value. Pack and Unpack wrap the
// two calls for the tests, and ExpectCanonical checks that packed bytes have the one form a writer
// may choose. The later tests feed hand-made bytes to the reader and use a counting sink to watch
// single writes.
std::vector<uint8_t> Pack(const std::vector<uint8_t>& data) {
  files::MemorySink sink;
  EXPECT_TRUE(WritePackedBlock(sink, data.data(), data.size()));
  return sink.TakeBytes();
}

// The size of `data` on entry is the block length asked for, so callers size it first. `left_over`
// receives the number of source bytes the reader did not consume.
PackedReadStatus Unpack(const std::vector<uint8_t>& packed, std::vector<uint8_t>& data,
                        size_t* left_over = nullptr) {
  SpanSource source(packed);
  const PackedReadStatus status = ReadPackedBlock(source, data.data(), data.size());
  if (left_over) *left_over = source.Remaining();
  return status;
}

// No two neighbouring bytes equal.
std::vector<uint8_t> Alternating(size_t n) {
  std::vector<uint8_t> data(n);
  // Counting 0 to 6 and wrapping back to 0 makes every run one byte long, which costs two packed
  // bytes per data byte.
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i % 7);
  return data;
}

size_t CountWord(const std::vector<uint8_t>& packed, size_t offset) {
  return packed[offset] | (packed[offset + 1] << 8);
}

// The form every writer produces: full chunks but the last, runs of 1..255,
// and neighbouring pairs of one value only after a run of 255.
void ExpectCanonical(const std::vector<uint8_t>& packed) {
  // Pairs are gathered across all chunks, so the neighbour check below also covers a run that goes
  // on over a chunk border.
  std::vector<std::pair<uint8_t, uint8_t>> pairs;
  size_t offset = 0;
  while (offset < packed.size()) {
    const size_t count = CountWord(packed, offset);
    ASSERT_GE(count, 1u);
    ASSERT_LE(count, 4096u);
    offset += 2;
    for (size_t p = 0; p < count; ++p, offset += 2)
      pairs.emplace_back(packed[offset], packed[offset + 1]);
    if (offset < packed.size()) {
      ASSERT_EQ(count, 4096u) << "only the last chunk may be short";
    }
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    ASSERT_GE(pairs[i].first, 1);
    if (i + 1 < pairs.size() && pairs[i].second == pairs[i + 1].second) {
      // 256 equal bytes must be 255 + 1. A split such as 200 + 56 would unpack to the same data
      // but fails here.
      ASSERT_EQ(pairs[i].first, 255) << "pair " << i;
    }
  }
}

TEST(PackedBlock, WorkedExamples) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    size_t packed_size;
  };
  // Sizes are 2 bytes per chunk plus 2 per pair. An empty track needs 251 pairs (250 full runs and
  // one of 250), so 2 + 502 = 504. The worst case has 64,000 pairs in 16 chunks, so 32 + 128,000 =
  // 128,032.
  const Case cases[] = {
      {"4,000 zeros", std::vector<uint8_t>(4000, 0), 34},
      {"empty track", std::vector<uint8_t>(64000, 0), 504},
      {"worst case track", Alternating(64000), 128032},
      {"255 equal", std::vector<uint8_t>(255, 9), 4},
      {"256 equal", std::vector<uint8_t>(256, 9), 6},
      {"4,096 pairs", Alternating(4096), 2 + 8192},
      {"4,097 pairs", Alternating(4097), 2 + 8192 + 2 + 2},
      {"one byte", {42}, 4},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> packed = Pack(c.data);
    EXPECT_EQ(packed.size(), c.packed_size) << c.name;
    ExpectCanonical(packed);
    // 0xEE occurs in none of the cases, so a byte the reader skipped would show. `left_over`
    // starts at 1 for the same reason.
    std::vector<uint8_t> back(c.data.size(), 0xEE);
    size_t left_over = 1;
    EXPECT_EQ(Unpack(packed, back, &left_over), PackedReadStatus::Ok) << c.name;
    EXPECT_EQ(back, c.data) << c.name;
    EXPECT_EQ(left_over, 0u) << c.name;
  }
}

TEST(PackedBlock, FourThousandZerosByteForByte) {
  // 4,000 = 15 * 255 + 175, which gives 16 pairs (0x10) with a last run of 175 (0xAF).
  std::vector<uint8_t> expected = {0x10, 0x00};
  for (int i = 0; i < 15; ++i) expected.insert(expected.end(), {0xFF, 0x00});
  expected.insert(expected.end(), {0xAF, 0x00});
  EXPECT_EQ(Pack(std::vector<uint8_t>(4000, 0)), expected);
}

TEST(PackedBlock, RunsSplitAt255AndGreedyFromTheLeft) {
  std::vector<uint8_t> data(256, 5);
  data.push_back(6);
  data.push_back(6);
  EXPECT_EQ(Pack(data), (std::vector<uint8_t>{3, 0, 255, 5, 1, 5, 2, 6}));
}

TEST(PackedBlock, ChunkBoundaries) {
  const std::vector<uint8_t> full = Pack(Alternating(4096));
  EXPECT_EQ(CountWord(full, 0), 4096u);
  EXPECT_EQ(full.size(), 8194u) << "no empty chunk follows a full last chunk";

  const std::vector<uint8_t> more = Pack(Alternating(4097));
  EXPECT_EQ(CountWord(more, 0), 4096u);
  EXPECT_EQ(CountWord(more, 8194), 1u);

  const std::vector<uint8_t> worst = Pack(Alternating(64000));
  // A full chunk takes 2 + 2 * 4,096 = 8,194 bytes, so chunk k starts at k * 8,194. After 15 of
  // them 64,000 - 61,440 = 2,560 pairs remain.
  for (int chunk = 0; chunk < 15; ++chunk) EXPECT_EQ(CountWord(worst, chunk * 8194), 4096u);
  EXPECT_EQ(CountWord(worst, 15 * 8194), 2560u);
}

TEST(PackedBlock, NothingForAnEmptyBlock) {
  EXPECT_TRUE(Pack({}).empty());
  std::vector<uint8_t> none;
  // Asking for zero bytes succeeds on an empty source, while asking for six from one is Truncated
  // in DamageAndTruncation.
  EXPECT_EQ(Unpack({}, none), PackedReadStatus::Ok);
}

TEST(PackedBlock, RandomRoundTrips) {
  // The fixed seed gives the same blocks on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    const size_t n = 1 + random() % 20000;
    std::vector<uint8_t> data(n);
    // Long runs and noise mixed, so runs of every length up to and past 255 occur.
    size_t i = 0;
    while (i < n) {
      // The drawn length can be 0, so it is raised to 1 below. Otherwise the loop could pass
      // without advancing.
      const size_t run = std::min<size_t>(n - i, random() % 3 == 0 ? random() % 700 : 1);
      std::fill_n(data.begin() + i, std::max<size_t>(run, 1), static_cast<uint8_t>(random() % 4));
      i += std::max<size_t>(run, 1);
    }
    const std::vector<uint8_t> packed = Pack(data);
    std::vector<uint8_t> back(n);
    ASSERT_EQ(Unpack(packed, back), PackedReadStatus::Ok) << "round " << round;
    ASSERT_EQ(back, data) << "round " << round;
    ExpectCanonical(packed);
  }
}

TEST(PackedBlock, ReadingStopsAfterTheChunkThatCompletesTheBlock) {
  std::vector<uint8_t> packed = Pack(std::vector<uint8_t>(4000, 0));
  packed.insert(packed.end(), {0xAB, 0xCD});
  std::vector<uint8_t> back(4000);
  size_t left_over = 0;
  EXPECT_EQ(Unpack(packed, back, &left_over), PackedReadStatus::Ok);
  // Both added bytes must still be in the source, so data that follows a block can be read from
  // there.
  EXPECT_EQ(left_over, 2u);
}

TEST(PackedBlock, DamageAndTruncation) {
  struct Case {
    const char* name;
    std::vector<uint8_t> packed;
    size_t n;
    PackedReadStatus status;
  };
  std::vector<uint8_t> too_many = {0x01, 0x10};  // 4,097 pairs
  // All 4,097 pairs are present and their runs add up to far less than 100,000, so the count
  // itself is the only thing wrong.
  too_many.resize(2 + 2 * 4097, 1);
  const Case cases[] = {
      {"count above 4,096", too_many, 100000, PackedReadStatus::Damaged},
      {"pairs overrun the block", {2, 0, 3, 1, 3, 2}, 5, PackedReadStatus::Damaged},
      {"one run longer than the block", {1, 0, 9, 1}, 8, PackedReadStatus::Damaged},
      {"ends inside the pairs", {2, 0, 3, 1}, 6, PackedReadStatus::Truncated},
      {"ends inside the count word", {1}, 6, PackedReadStatus::Truncated},
      {"ends before the next chunk", {1, 0, 3, 1}, 6, PackedReadStatus::Truncated},
      {"nothing at all", {}, 6, PackedReadStatus::Truncated},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> back(c.n);
    EXPECT_EQ(Unpack(c.packed, back), c.status) << c.name;
  }
}

TEST(PackedBlock, EmptyChunksAndZeroRunsProduceNothing) {
  // A count of 0 and runs of length 0 are never written but do no harm.
  const std::vector<uint8_t> packed = {0, 0, 2, 0, 0, 7, 3, 1, 1, 0, 2, 2};
  std::vector<uint8_t> back(5);
  EXPECT_EQ(Unpack(packed, back), PackedReadStatus::Ok);
  EXPECT_EQ(back, (std::vector<uint8_t>{1, 1, 1, 2, 2}));
}

// Counts the writes so that chunk-at-a-time output is visible.
class CountingSink final : public files::OutputSink {
 public:
  bool Write(const void*, size_t n) override {
    // The size is noted before the result is decided, so a failing write is counted too.
    sizes.push_back(n);
    return fail_after < 0 || static_cast<int>(sizes.size()) <= fail_after;
  }
  std::vector<size_t> sizes;
  // Number of writes that succeed before the rest fail; negative means none fail.
  int fail_after = -1;
};

TEST(PackedBlock, EachChunkIsTwoWrites) {
  CountingSink sink;
  const std::vector<uint8_t> data = Alternating(5000);
  ASSERT_TRUE(WritePackedBlock(sink, data.data(), data.size()));
  // 5,000 one-byte runs make chunks of 4,096 and 904 pairs, each written as its count word and
  // then its pairs in one piece.
  EXPECT_EQ(sink.sizes, (std::vector<size_t>{2, 8192, 2, 2 * 904}));
}

TEST(PackedBlock, AFailedWriteIsReported) {
  CountingSink sink;
  // The first count word goes through and the pairs after it fail, so the second chunk must not be
  // tried.
  sink.fail_after = 1;
  const std::vector<uint8_t> data = Alternating(5000);
  EXPECT_FALSE(WritePackedBlock(sink, data.data(), data.size()));
  EXPECT_EQ(sink.sizes.size(), 2u) << "writing stops at the first failure";
}

}  // namespace
}  // namespace kordex_test
