// Saving and opening document files on disk, and every way those can fail.
#include "files/kdx_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/kdx_format.h"
#include "kdx_test_songs.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace kordex_test {
namespace {

using kordex_test::FreshSong;
using kordex_test::RichSong;
using kordex_test::SameSong;

// Saves songs with SaveDocumentFile into a temporary directory, opens them with LoadDocumentFile,
// and compares the files, the returned messages and the document's Modified flag. The fixture
// supplies the directory and helpers that read, write and list files without going through the
// code under test. Failing saves must keep Modified set and leave what was at the path alone, and
// refused opens must leave the document as it was. Some tests change process-wide state, such as
// the umask, the file size limit or the track allocator, and put it back afterwards.
class KdxFile : public ::testing::Test {
 public:
  // A file that cannot be opened reads as an empty vector, so a missing file shows up as a failed
  // comparison.
  std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Public like the rest of the fixture, because the case functions in OpenRefusals reach it
  // through a plain KdxFile reference. The stream closes on return, so the bytes are in the file
  // before the next call opens it.
  void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // Every entry of the test directory, so that left-over temporary files show.
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    // Directory iteration has no set order, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Must stay declared before `dir`, which is initialised from it; members are built in
  // declaration order.
  TempDir temp;
  const std::string dir = temp.path();
};

TEST_F(KdxFile, SaveWritesTheFileAndClearsModified) {
  TabDocument doc = FreshSong();
  doc.Modified = true;
  const std::string path = dir + "SONG.KDX";
  const SaveResult saved = SaveDocumentFile(doc, path);
  EXPECT_TRUE(saved.saved);
  EXPECT_TRUE(saved.message.Empty());
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(ReadBytes(path), EncodeDocument(doc));
  // The fixed size catches a change in the encoder, which would alter both sides of the comparison
  // above alike.
  EXPECT_EQ(ReadBytes(path).size(), 1586u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"SONG.KDX"});
}

TEST_F(KdxFile, SavedSongsOpenAndResaveToTheSameBytes) {
  for (auto make : {FreshSong, RichSong, kordex_test::DenseSong}) {
    TabDocument original = make();
    const std::string path = dir + "a.kdx";
    ASSERT_TRUE(SaveDocumentFile(original, path).saved);
    const std::vector<uint8_t> first = ReadBytes(path);

    TabDocument reopened = FreshSong();
    // Starting from another song with Modified set shows that loading replaces the contents and
    // clears the flag.
    reopened.Modified = true;
    const LoadResult loaded = LoadDocumentFile(reopened, path);
    ASSERT_EQ(loaded.status, OpenStatus::Opened);
    EXPECT_TRUE(loaded.message.Empty());
    EXPECT_EQ(loaded.loaded_tracks, original.TrackCount);
    EXPECT_TRUE(SameSong(reopened, original));
    EXPECT_FALSE(reopened.Modified);

    const std::string again = dir + "b.kdx";
    ASSERT_TRUE(SaveDocumentFile(reopened, again).saved);
    // Equal bytes after a second save catch anything lost in loading that SameSong might not
    // compare.
    EXPECT_EQ(ReadBytes(again), first);
  }
}

TEST_F(KdxFile, SaveReplacesAnExistingFileAndKeepsItsPermissions) {
  const std::string path = dir + "song.kdx";
  WriteBytes(path, std::vector<uint8_t>(5000, 7));
  // 0640 differs from the 0644 that a new file gets under umask 022, so permissions taken from a
  // fresh file would be noticed.
  chmod(path.c_str(), 0640);
  TabDocument doc = RichSong();
  ASSERT_TRUE(SaveDocumentFile(doc, path).saved);
  EXPECT_EQ(ReadBytes(path), EncodeDocument(doc));
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(KdxFile, NewFilesGetTheUsualPermissions) {
  // The umask belongs to the whole process. Fixing it at 022 makes the expected mode 0666 without
  // 022 = 0644, whatever the environment of the test run.
  const mode_t old_mask = umask(022);
  TabDocument doc = FreshSong();
  ASSERT_TRUE(SaveDocumentFile(doc, dir + "new.kdx").saved);
  umask(old_mask);
  struct stat info;
  ASSERT_EQ(stat((dir + "new.kdx").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(KdxFile, SaveIntoAMissingDirectoryFails) {
  TabDocument doc = FreshSong();
  doc.Modified = true;
  const std::string path = dir + "no/such/place/song.kdx";
  const SaveResult result = SaveDocumentFile(doc, path);
  EXPECT_FALSE(result.saved);
  // The text is the path, a carriage return and then the system's reason for the error.
  EXPECT_EQ(result.message, platform::UserMessage::Error("Error creating file: " + path +
                                                         "\rNo such file or directory"));
  // A failed save must leave the song marked as having unsaved changes.
  EXPECT_TRUE(doc.Modified);
}

TEST_F(KdxFile, SaveOverADirectoryFailsAndLeavesNothingBehind) {
  const std::string path = dir + "folder.kdx";
  fs::create_directory(path);
  // The inner file lets the test see that the directory's contents survive, not just its name.
  WriteBytes(path + "/inside", {1, 2, 3});
  TabDocument doc = FreshSong();
  doc.Modified = true;
  const SaveResult result = SaveDocumentFile(doc, path);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.message.text, "Error creating file: " + path + "\rNot a regular file");
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(ReadBytes(path + "/inside"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"folder.kdx"}) << "the temporary file is removed";
}

// Caps the size of files this process may write, as a full disk would, for
// as long as it lives. Root is bound by this limit too.
struct FileSizeLimit {
  rlimit saved{};
  void (*saved_handler)(int) = nullptr;
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ ends the process by default. With it ignored, a write past the limit fails with
    // EFBIG, the "File too large" that the test expects.
    saved_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without privileges.
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so the signal cannot strike while the cap still
    // holds.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, saved_handler);
  }
};

TEST_F(KdxFile, AFailedWriteLeavesTheOldFileUntouched) {
  const std::string path = dir + "song.kdx";
  TabDocument old_song = FreshSong();
  ASSERT_TRUE(SaveDocumentFile(old_song, path).saved);
  const std::vector<uint8_t> old_bytes = ReadBytes(path);

  TabDocument doc = RichSong();
  doc.Modified = true;
  // Declared outside the braces so that the limit is lifted before the checks run, as they read
  // files and may print reports.
  SaveResult result{};
  {
    // The song must encode to more than 4,096 bytes for the save to fail. A fresh song, at 1,586
    // bytes, would fit.
    FileSizeLimit limit(4096);
    result = SaveDocumentFile(doc, path);
  }
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.message.text, "Error creating file: " + path + "\rFile too large");
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(ReadBytes(path), old_bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"song.kdx"}) << "the temporary file is removed";
}

TEST_F(KdxFile, OpenRefusals) {
  struct Case {
    const char* name;
    std::function<std::string(KdxFile&)> make;  // returns the path to open
    OpenStatus status;
    platform::MessageKind kind;
    // A function of the path, since the path is known only once `make` has run.
    std::function<std::string(const std::string&)> message;
  };
  const std::vector<uint8_t> sound = EncodeDocument(FreshSong());
  auto file_with = [&](std::vector<uint8_t> bytes) {
    // The bytes are captured by value because the returned function runs later, after the
    // parameter is gone.
    return [bytes](KdxFile& t) {
      t.WriteBytes(t.dir + "x.kdx", bytes);
      return t.dir + "x.kdx";
    };
  };
  std::vector<uint8_t> lower = sound;
  std::copy_n("kdx", 3, lower.begin());
  std::vector<uint8_t> later = sound;
  // Byte 3 holds the version code. Byte 6 holds the length of the version text, and the characters
  // follow it.
  later[3] = 104;
  // The literal is in two parts because a hex escape takes in all hex digits after it: "\x031"
  // would be read as one character.
  std::copy_n(
      "\x03"
      "1.5",
      4, later.begin() + 6);
  std::vector<uint8_t> earlier = sound;
  // Only the code changes here. The version text stays that of the sound file, which is why the
  // message for this case names 1.0.
  earlier[3] = 100;
  std::vector<uint8_t> garbled = later;
  // A length of 4, then '8', 0x1B, 'E' and 0xF9. The message must show the two unprintable bytes
  // as question marks: "8?E?". 'E' is a hex digit, so it needs its own literal after the escape.
  std::copy_n(
      "\x04"
      "8\x1b"
      "E\xf9",
      5, garbled.begin() + 6);
  std::vector<uint8_t> cut = sound;
  // The start of the file stays intact, so it is still recognised as a document and reported as
  // Damaged.
  cut.resize(cut.size() - 10);
  const auto damaged = [](const std::string& p) {
    return "File is damaged and cannot be opened: " + p;
  };
  // Failing to open the path at all is an Error, while a file that opens but is refused gives
  // Information. The oversized file consists of 'K' bytes alone and must still come out as
  // Damaged, not Unrecognized.
  const Case cases[] = {
      {"missing file", [](KdxFile& t) { return t.dir + "missing.kdx"; }, OpenStatus::CannotOpen,
       platform::MessageKind::kError,
       [](const std::string& p) {
         return "Error opening file: " + p + "\rNo such file or directory";
       }},
      {"a directory",
       [](KdxFile& t) {
         fs::create_directory(t.dir + "d.kdx");
         return t.dir + "d.kdx";
       },
       OpenStatus::CannotOpen, platform::MessageKind::kError,
       [](const std::string& p) { return "Error opening file: " + p + "\rNot a regular file"; }},
      {"a FIFO, refused without waiting for a writer",
       [](KdxFile& t) {
         mkfifo((t.dir + "f.kdx").c_str(), 0600);
         return t.dir + "f.kdx";
       },
       OpenStatus::CannotOpen, platform::MessageKind::kError,
       [](const std::string& p) { return "Error opening file: " + p + "\rNot a regular file"; }},
      {"lower-case magic", file_with(lower), OpenStatus::Unrecognized,
       platform::MessageKind::kInformation,
       [](const std::string&) { return "Unrecognized format. File is not a Kordex file."; }},
      {"empty file", file_with({}), OpenStatus::Unrecognized, platform::MessageKind::kInformation,
       [](const std::string&) { return "Unrecognized format. File is not a Kordex file."; }},
      {"version 1.5", file_with(later), OpenStatus::LaterVersion,
       platform::MessageKind::kInformation,
       [](const std::string&) {
         return "File was created with a later version of Kordex. You'll need to upgrade to "
                "Kordex version 1.5 or later in order to use this file.";
       }},
      {"code 100", file_with(earlier), OpenStatus::LaterVersion,
       platform::MessageKind::kInformation,
       [](const std::string&) {
         return "File was created with a later version of Kordex. You'll need to upgrade to "
                "Kordex version 1.0 or later in order to use this file.";
       }},
      {"version text of control bytes", file_with(garbled), OpenStatus::LaterVersion,
       platform::MessageKind::kInformation,
       [](const std::string&) {
         return "File was created with a later version of Kordex. You'll need to upgrade to "
                "Kordex version 8?E? or later in order to use this file.";
       }},
      {"cut short", file_with(cut), OpenStatus::Damaged, platform::MessageKind::kInformation,
       damaged},
      {"far too large", file_with(std::vector<uint8_t>(kMaxDocumentFileBytes + 1, 'K')),
       OpenStatus::Damaged, platform::MessageKind::kInformation, damaged},
  };
  for (const Case& c : cases) {
    const std::string path = c.make(*this);
    TabDocument doc = RichSong();
    doc.Modified = true;
    // The flag and this odd column are marks on the open document. A refused load that reset
    // either would be caught below.
    doc.CurColumn = 77;
    const TabDocument before = RichSong();
    const LoadResult result = LoadDocumentFile(doc, path);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.message.kind, c.kind) << c.name;
    EXPECT_EQ(result.message.text, c.message(path)) << c.name;
    EXPECT_TRUE(SameSong(doc, before)) << c.name;
    EXPECT_TRUE(doc.Modified) << c.name;
    EXPECT_EQ(doc.CurColumn, 77) << c.name;
    // Works for files, the FIFO and directories, and does nothing for the missing one, so every
    // case starts with its path free.
    fs::remove_all(path);
  }
}

TEST_F(KdxFile, ShortOfMemoryTheSmallerSongLoadsWithAWarning) {
  const std::string path = dir + "four.kdx";
  TabDocument source = RichSong();
  ASSERT_TRUE(SaveDocumentFile(source, path).saved);
  TabDocument doc = FreshSong();
  const TrackBlockAllocator saved = TrackBlockSource;
  // Every request for a track block now fails. The cast gives the lambda the return type
  // TrackCells* in place of nullptr_t. Both songs are built before the swap, so only the load is
  // affected.
  TrackBlockSource = [] { return static_cast<TrackCells*>(nullptr); };
  const LoadResult result = LoadDocumentFile(doc, path);
  // Restored before the checks, so neither they nor later tests run without track memory.
  TrackBlockSource = saved;
  EXPECT_EQ(result.status, OpenStatus::Opened);
  EXPECT_EQ(result.message,
            platform::UserMessage::Warning("Not enough memory to load all tracks!"));
  // One track still loads when the allocator gives nothing, and the result counts as Opened, with
  // a warning and Modified clear.
  EXPECT_EQ(result.loaded_tracks, 1);
  EXPECT_EQ(doc.TrackCount, 1);
  EXPECT_FALSE(doc.Modified);
}

}  // namespace
}  // namespace kordex_test
