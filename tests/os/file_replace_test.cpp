// The one safe replacement of a file: links, permissions, owners, files that
// are not regular, and failures part way that must leave the old file whole.
#include "os/file_replace.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Every entry of the directory, so that left-over temporary files show.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs body in a child process (as user when root and user is not 0) and
// returns its exit code, or -1 when it did not exit normally.
template <typename Body>
int InChild(uid_t user, Body body) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && user != 0 && (setgid(user) != 0 || setuid(user) != 0)) _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReplaceFile, NewAndExistingFilesGetTheWholeContentAndNothingIsLeftBehind) {
  TempDir temp;
  const std::string path = temp.path() + "song.kdx";
  ASSERT_TRUE(ReplaceFile(path, Bytes("first")).Ok());
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(ReplaceFile(path, Bytes("second")).Ok());
  EXPECT_EQ(temp.Read("song.kdx"), "second");
  struct stat info {};
  stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "the old file's permissions stay";
  EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"song.kdx"});
}

TEST(ReplaceFile, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  TempDir temp;
  fs::create_directory(temp.path() + "real");
  temp.Write("real/song.kdx", "old");
  ASSERT_EQ(symlink("real/song.kdx", (temp.path() + "link.kdx").c_str()), 0);
  ASSERT_TRUE(ReplaceFile(temp.path() + "link.kdx", Bytes("new")).Ok());
  EXPECT_TRUE(fs::is_symlink(temp.path() + "link.kdx"));
  EXPECT_EQ(temp.Read("real/song.kdx"), "new");
  EXPECT_EQ(Entries(temp.path() + "real"), std::vector<std::string>{"song.kdx"});
}

TEST(ReplaceFile, EveryHardLinkSeesTheNewContent) {
  TempDir temp;
  temp.Write("song.kdx", "old content");
  ASSERT_EQ(link((temp.path() + "song.kdx").c_str(), (temp.path() + "other.kdx").c_str()), 0);
  ASSERT_TRUE(ReplaceFile(temp.path() + "song.kdx", Bytes("new")).Ok());
  EXPECT_EQ(temp.Read("song.kdx"), "new");
  EXPECT_EQ(temp.Read("other.kdx"), "new");
  EXPECT_EQ(fs::hard_link_count(temp.path() + "song.kdx"), 2u);
  EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"other.kdx", "song.kdx"}))
      << "the backup of the old content is removed";
}

TEST(ReplaceFile, ReadOnlyFilesAndFilesThatAreNotRegularAreRefusedUntouched) {
  TempDir temp;
  chmod(temp.Write("locked.kdx", "old").c_str(), 0444);
  ASSERT_EQ(mkfifo((temp.path() + "fifo.kdx").c_str(), 0600), 0);
  fs::create_directory(temp.path() + "dir.kdx");

  const FileResult locked = ReplaceFile(temp.path() + "locked.kdx", Bytes("new"));
  EXPECT_EQ(locked.Reason(), "Permission denied");
  EXPECT_EQ(temp.Read("locked.kdx"), "old");
  // Refused at once: a FIFO without a reader would otherwise block for ever.
  EXPECT_EQ(ReplaceFile(temp.path() + "fifo.kdx", Bytes("new")).Reason(), "Not a regular file");
  EXPECT_TRUE(fs::is_fifo(temp.path() + "fifo.kdx"));
  EXPECT_EQ(ReplaceFile(temp.path() + "dir.kdx", Bytes("new")).Reason(), "Not a regular file");
  EXPECT_EQ(ReplaceFile(temp.path() + "no/such.kdx", Bytes("new")).Reason(),
            "No such file or directory");
  EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"dir.kdx", "fifo.kdx", "locked.kdx"}));
}

TEST(ReplaceFile, AFileOfAnotherOwnerIsRefusedUnlessTheUserMayWriteIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
  TempDir temp;
  chmod(temp.path().c_str(), 0777);  // a directory the user may write
  const uid_t user = 65534;
  const std::string foreign = temp.Write("foreign.kdx", "old");
  const std::string shared = temp.Write("shared.kdx", "old");
  chmod(foreign.c_str(), 0644);
  chmod(shared.c_str(), 0666);
  EXPECT_EQ(InChild(user,
                    [&] {
                      const FileResult refused = ReplaceFile(foreign, Bytes("new"));
                      const FileResult written = ReplaceFile(shared, Bytes("new"));
                      return refused.Reason() == "Permission denied" && written.Ok() ? 0 : 1;
                    }),
            0);
  EXPECT_EQ(temp.Read("foreign.kdx"), "old");
  EXPECT_EQ(temp.Read("shared.kdx"), "new");
  struct stat info {};
  stat(shared.c_str(), &info);
  EXPECT_EQ(info.st_uid, 0u) << "written in place, so the owner stays";
  EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"foreign.kdx", "shared.kdx"}));
}

// In a sticky directory everyone may write (/tmp), a link is followed only
// when it is the user's own or the directory owner's: another user's link to
// the user's file is a trap, refused with the file untouched.
TEST(ReplaceFile, InASharedStickyDirectoryAnotherUsersLinkIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  const uid_t attacker = 12346;
  const uid_t owner = 12347;
  TempDir temp;
  chmod(temp.path().c_str(), 0755);
  const std::string shared = temp.path() + "shared/";
  fs::create_directory(shared);
  ASSERT_EQ(chown(shared.c_str(), owner, owner), 0);
  chmod(shared.c_str(), 01777);
  struct Case {
    const char* name;
    uid_t planter;
    bool followed;
  };
  for (const Case& c : {Case{"mine.kdx", 0, true}, Case{"owners.kdx", owner, true},
                        Case{"trap.kdx", attacker, false}}) {
    const std::string target = temp.Write(std::string("target-") + c.name, "my notes");
    const std::string link_path = shared + c.name;
    ASSERT_EQ(InChild(c.planter, [&] { return symlink(target.c_str(), link_path.c_str()); }), 0);
    const FileResult result = ReplaceFile(link_path, Bytes("song"));
    EXPECT_EQ(result.Ok(), c.followed) << c.name;
    EXPECT_EQ(temp.Read(std::string("target-") + c.name), c.followed ? "song" : "my notes")
        << c.name;
    EXPECT_TRUE(fs::is_symlink(link_path)) << c.name;
    if (!c.followed) {
      EXPECT_EQ(result.Reason(), "Permission denied");
    }
  }
  EXPECT_EQ(Entries(shared), (std::vector<std::string>{"mine.kdx", "owners.kdx", "trap.kdx"}));
}

// A full disk, as a file-size limit: the write fails with EFBIG (SIGXFSZ is
// ignored, as the editor ignores it).
int WriteUnderSizeLimit(const std::string& path, size_t size) {
  return InChild(0, [&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    const FileResult result = ReplaceFile(path, std::vector<uint8_t>(size, 'n'));
    return result.Reason() == "File too large" ? 0 : 1;
  });
}

TEST(ReplaceFile, AFullDiskLeavesTheOldFileWhole) {
  TempDir temp;
  const std::string old_text(3000, 'o');
  temp.Write("song.tab", old_text);
  EXPECT_EQ(WriteUnderSizeLimit(temp.path() + "song.tab", 10000), 0);
  EXPECT_EQ(temp.Read("song.tab"), old_text);
  EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"song.tab"});

  // Written in place (a second link): the old content is put back.
  ASSERT_EQ(link((temp.path() + "song.tab").c_str(), (temp.path() + "copy.tab").c_str()), 0);
  EXPECT_EQ(WriteUnderSizeLimit(temp.path() + "song.tab", 10000), 0);
  EXPECT_EQ(temp.Read("song.tab"), old_text);
  EXPECT_EQ(temp.Read("copy.tab"), old_text);
  EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"copy.tab", "song.tab"}));
}

TEST(ReplaceFile, ALongPathIsWrittenWhole) {
  TempDir temp;
  std::string dir = temp.path();
  while (dir.size() < 280) {
    dir += std::string(40, 'd') + "/";
    fs::create_directory(dir);
  }
  const std::string path = dir + "a-song-with-a-long-name.KDX";
  ASSERT_GE(path.size(), 300u);
  ASSERT_TRUE(ReplaceFile(path, Bytes("whole")).Ok());
  EXPECT_TRUE(fs::exists(path));
}

// Content made while it is written: appended in pieces, a header filled in
// at the end, both for a file renamed into place and for one written in place
// (a second hard link); a writer that gives up leaves the old file.
TEST(ReplaceFileWith, StreamedContentReplacesTheFileOnlyWhenWhole) {
  const auto header_later = [](ReplacementContent& content) {
    return content.Append(Bytes("??")) && content.Append(Bytes("body")) &&
           content.WriteAt(0, Bytes("HD")) && !content.WriteAt(5, Bytes("past the end"));
  };
  for (const bool second_link : {false, true}) {
    TempDir temp;
    temp.Write("out.wav", "old");
    if (second_link) {
      ASSERT_EQ(link((temp.path() + "out.wav").c_str(), (temp.path() + "b.wav").c_str()), 0);
    }
    const FileResult refused = ReplaceFileWith(temp.path() + "out.wav", header_later);
    EXPECT_EQ(refused.error, EINVAL) << "a write past the end fails the replacement";
    EXPECT_EQ(temp.Read("out.wav"), "old");

    const FileResult cancelled = ReplaceFileWith(temp.path() + "out.wav", [](auto& content) {
      return content.Append(Bytes("half")) && false;
    });
    EXPECT_EQ(cancelled.error, ECANCELED);
    EXPECT_EQ(temp.Read("out.wav"), "old");

    ASSERT_TRUE(ReplaceFileWith(temp.path() + "out.wav", [](ReplacementContent& content) {
                  return content.Append(Bytes("??body")) && content.WriteAt(0, Bytes("HD"));
                }).Ok());
    EXPECT_EQ(temp.Read("out.wav"), "HDbody");
    if (second_link) {
      EXPECT_EQ(temp.Read("b.wav"), "HDbody");
    }
    EXPECT_EQ(Entries(temp.path()).size(), second_link ? 2u : 1u) << "no temporary file";
  }
}

TEST(ReadRegularFile, AFifoIsRefusedAtOnce) {
  TempDir temp;
  ASSERT_EQ(mkfifo((temp.path() + "fifo").c_str(), 0600), 0);
  const FileRead read = ReadRegularFile(temp.path() + "fifo", 100);
  EXPECT_EQ(read.result.error, kNotRegularFile);
  EXPECT_FALSE(read.opened);
}

TEST(RenameFile, MovesAndReportsWhy) {
  TempDir temp;
  temp.Write("a", "x");
  EXPECT_TRUE(RenameFile(temp.path() + "a", temp.path() + "b").Ok());
  EXPECT_EQ(temp.Read("b"), "x");
  EXPECT_EQ(RenameFile(temp.path() + "a", temp.path() + "c").Reason(), "No such file or directory");
}

}  // namespace
}  // namespace platform
