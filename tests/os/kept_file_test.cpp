// The program's own kept files: what another run sees at a name, a write
// that never goes through a link nor over a file it did not make, and the
// lock that tells a live file from one a run left behind.
#include "os/kept_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace platform {
namespace {

using kordex_test::TempDir;
namespace fs = std::filesystem;

// A file must begin with these bytes to count as the program's own; without them InspectKeptFile
// calls it Foreign.
const std::vector<uint8_t> kSignature = {'K', 'D', 'X'};

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(KeptFile, WhatStandsAtANameAsAnotherRunSeesIt) {
  TempDir temp;
  temp.Write("left", "KDX left");
  temp.Write("other", "not ours");
  temp.Write("linked", "KDX linked");
  ASSERT_EQ(link(temp.File("linked").c_str(), temp.File("second-link").c_str()), 0);
  ASSERT_EQ(symlink(temp.File("left").c_str(), temp.File("symlink").c_str()), 0);
  ASSERT_EQ(mkfifo(temp.File("fifo").c_str(), 0600), 0);
  fs::create_directory(temp.File("dir"));
  // Has to live until the loop below is done: the file is Held only as long as its KeptFile object
  // exists, and would be Left afterwards.
  KeptFile held(kSignature);
  ASSERT_TRUE(held.Write(temp.File("held"), Bytes("KDX held"), {}).Ok());

  // The signature alone is not enough. "linked" begins with KDX but has a second hard link, and
  // "symlink" leads to a file that is itself Left, yet both are Foreign. The FIFO must be judged
  // without waiting for a writer, or the test would hang.
  const struct {
    const char* name;
    KeptFileState state;
  } cases[] = {
      {"nothing", KeptFileState::Free},   {"left", KeptFileState::Left},
      {"held", KeptFileState::Held},      {"other", KeptFileState::Foreign},
      {"linked", KeptFileState::Foreign}, {"symlink", KeptFileState::Foreign},
      {"fifo", KeptFileState::Foreign},   {"dir", KeptFileState::Foreign},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InspectKeptFile(temp.File(c.name), kSignature), c.state) << c.name;
  }
}

TEST(KeptFile, ANameHeldByAnythingElseIsRefusedUntouched) {
  TempDir temp;
  temp.Write("target", "my notes");
  ASSERT_EQ(symlink(temp.File("target").c_str(), temp.File("copy").c_str()), 0);
  // Another object in the same process plays the other run, so the lock must also work between two
  // objects of one process. A lock owned by the process as a whole would not show up here.
  KeptFile other_run(kSignature);
  ASSERT_TRUE(other_run.Write(temp.File("live"), Bytes("KDX live"), {}).Ok());

  KeptFile kept(kSignature);
  EXPECT_EQ(kept.Write(temp.File("copy"), Bytes("KDX song"), {}).error, kNameHeldByOtherFile);
  EXPECT_EQ(kept.Write(temp.File("live"), Bytes("KDX song"), {}).error, kNameHeldByRunningCopy);
  EXPECT_EQ(kept.Adopt(temp.File("live")).error, kNameHeldByRunningCopy);
  EXPECT_EQ(temp.Read("target"), "my notes");
  EXPECT_TRUE(fs::is_symlink(temp.File("copy")));
  EXPECT_EQ(temp.Read("live"), "KDX live");
  // Refused calls leave the object without a file, so it has nothing to remove later.
  EXPECT_EQ(kept.Path(), "");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.path())) ++entries;
  // The three are target, copy and live; a temporary file left by a refused write would make a
  // fourth.
  EXPECT_EQ(entries, 3u) << "no temporary file left";
}

TEST(KeptFile, MovingToAnotherNameRemovesTheOldFileAndRemoveTakesOnlyOurOwn) {
  TempDir temp;
  KeptFile kept(kSignature);
  ASSERT_TRUE(kept.Write(temp.File("a"), Bytes("KDX one"), {}).Ok());
  // Its own lock does not stand in the way: the object may rewrite the name it already holds.
  ASSERT_TRUE(kept.Write(temp.File("a"), Bytes("KDX two"), {}).Ok());
  EXPECT_EQ(temp.Read("a"), "KDX two");
  // The new name is written and the old file goes, so one object keeps one file at a time.
  ASSERT_TRUE(kept.Write(temp.File("b"), Bytes("KDX three"), {}).Ok());
  EXPECT_FALSE(fs::exists(temp.File("a")));
  EXPECT_EQ(kept.Path(), temp.File("b"));

  // Someone put another file at the name: Remove leaves it.
  temp.Write("elsewhere", "KDX theirs");
  // The rename puts a different file at the name, and one that carries the signature. Remove
  // therefore cannot go by name or content; it has to notice that this is not the file it wrote.
  // The object still forgets its path.
  fs::rename(temp.File("elsewhere"), temp.File("b"));
  kept.Remove();
  EXPECT_EQ(temp.Read("b"), "KDX theirs");
  EXPECT_EQ(kept.Path(), "");
}

TEST(KeptFile, AFileLeftByAnEndedRunCanBeAdoptedOrWrittenOver) {
  TempDir temp;
  {
    // The end of this scope stands for the end of a run: the lock goes but the file stays, which
    // is what makes it Left.
    KeptFile ended(kSignature);
    ASSERT_TRUE(ended.Write(temp.File("copy"), Bytes("KDX old"), {}).Ok());
  }
  EXPECT_EQ(InspectKeptFile(temp.File("copy"), kSignature), KeptFileState::Left);
  {
    // Adopting takes the lock and leaves the content as it is. When this object ends in turn the
    // file is Left again, so the write below can take the name.
    KeptFile adopting(kSignature);
    ASSERT_TRUE(adopting.Adopt(temp.File("copy")).Ok());
    EXPECT_EQ(InspectKeptFile(temp.File("copy"), kSignature), KeptFileState::Held);
    EXPECT_EQ(temp.Read("copy"), "KDX old");
  }
  KeptFile next(kSignature);
  ASSERT_TRUE(next.Write(temp.File("copy"), Bytes("KDX new"), {}).Ok());
  EXPECT_EQ(temp.Read("copy"), "KDX new");
}

TEST(KeptFile, TheModeIsTheGivenOneWithoutExecuteAndTheGroupBitsGoWithAStrangeGroup) {
  TempDir temp;
  KeptFile kept(kSignature);
  // The calls share one object and one name, so each must set the mode anew on a rewrite. The mask
  // 07777 keeps the set-user-ID bit visible, so that its removal is tested too.
  const auto mode_of = [&](const CopyAccess& access) {
    EXPECT_TRUE(kept.Write(temp.File("copy"), Bytes("KDX"), access).Ok());
    struct stat info {};
    stat(temp.File("copy").c_str(), &info);
    return info.st_mode & 07777;
  };
  EXPECT_EQ(mode_of({}), 0600u);
  EXPECT_EQ(mode_of({0640, getegid()}), 0640u);
  // 04755 loses the set-user-ID bit and the execute bits 0111, which leaves 0644.
  EXPECT_EQ(mode_of({04755, getegid()}), 0644u);
  // Without a group the group's 040 is dropped from 0640, giving 0600.
  EXPECT_EQ(mode_of({0640, std::nullopt}), 0600u) << "a group the copy cannot have";
  // 0444 gains the owner's write bit 0200 and becomes 0644.
  EXPECT_EQ(mode_of({0444, getegid()}), 0644u) << "its owner can always read and rewrite it";
  // A song that does not exist gives the private mode, not an error.
  EXPECT_EQ(AccessForCopyOf(temp.File("none")).mode, 0600u);
  chmod(temp.Write("song", "x").c_str(), 0751);
  // 0751 without the execute bits 0111 is 0640.
  EXPECT_EQ(AccessForCopyOf(temp.File("song")).mode, 0640u);
}

}  // namespace
}  // namespace platform
