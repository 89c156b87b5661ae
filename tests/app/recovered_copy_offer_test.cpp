// The question at start about a recovery copy an earlier run left: asked only
// for a copy newer than the song, Yes opens it as the modified song, No keeps
// it aside under its dated name so that it is not asked about again.
#include "app/recovered_copy_offer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/recovery_file.h"
#include "app/recovery_keeper.h"
#include "file_flow_fixture.h"
#include "files/kdx_file.h"
#include "os/file_system.h"

namespace kordex_test {
namespace {

namespace fs = std::filesystem;

class RecoveredCopyOfferTest : public FileFlowTest {
 protected:
  // Writes a song with fret on the low E string at column 1 to path, dated
  // age seconds back.
  static void WriteSong(const std::string& path, int fret, int age) {
    TabDocument song;
    song.InitTrack(1, 4, false);
    if (fret >= 0) PutFret(song, 1, 1, 6, fret);
    ASSERT_TRUE(SaveDocumentFile(song, path).saved);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  // Offers the copy of file, answering the question (if one comes) with key.
  bool Offer(const std::string& file, const std::string& key) {
    editor.Screen().Pause();
    Type(key);
    const bool opened = OfferRecoveredCopy(editor.App(), file);
    editor.Run();
    return opened;
  }
  bool Asked() { return ShotCount() > 0 && Shot(0).Shows(" Confirm "); }
};

TEST_F(RecoveredCopyOfferTest, YesOpensTheNewerCopyUnderTheSongsNameAndModified) {
  const std::string song = Songs() + "SONG.KDX";
  const std::string copy = song + ".recovered.KDX";
  WriteSong(song, -1, 100);
  WriteSong(copy, 5, 10);
  const int64_t copy_time = *platform::FileModifiedTime(copy);

  EXPECT_TRUE(Offer(song, "y"));
  EXPECT_TRUE(ShowsBox(Shot(0), "Confirm", RecoveredCopyQuestion(song, copy_time)));
  EXPECT_TRUE(
      RecoveredCopyQuestion(song, copy_time).starts_with("A recovered copy of SONG.KDX from "));
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretBase + 5);
  EXPECT_EQ(Document().FileName, song);
  EXPECT_TRUE(Document().Modified);
  EXPECT_FALSE(Document().History.CanUndo());
  EXPECT_EQ(editor.App().Recovery().CopyPath(), copy) << "this run's copy from now on";
  EXPECT_TRUE(fs::exists(copy)) << "kept until the song is saved";
}

TEST_F(RecoveredCopyOfferTest, NoKeepsTheCopyUnderItsDateAndIsNotAskedAgain) {
  const std::string song = Songs() + "SONG.KDX";
  const std::string copy = song + ".recovered.KDX";
  WriteSong(song, -1, 100);
  WriteSong(copy, 5, 10);
  const std::string dated = DatedRecoveryName(copy, *platform::FileModifiedTime(copy));

  EXPECT_FALSE(Offer(song, "n"));
  EXPECT_TRUE(Asked());
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::exists(dated)) << dated;
  EXPECT_TRUE(dated.starts_with(song + ".recovered-")) << dated;
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretNone);

  const size_t shots = ShotCount();
  EXPECT_FALSE(OfferRecoveredCopy(editor.App(), song));
  EXPECT_EQ(ShotCount(), shots);
}

TEST_F(RecoveredCopyOfferTest, ACopyOlderThanTheSongIsNotOffered) {
  const std::string song = Songs() + "SONG.KDX";
  WriteSong(song, -1, 10);
  WriteSong(song + ".recovered.KDX", 5, 100);
  EXPECT_FALSE(Offer(song, "y"));
  EXPECT_FALSE(Asked());
}

TEST_F(RecoveredCopyOfferTest, TheUntitledCopyAndAMissingSongsCopyAreOffered) {
  WriteSong(editor.ConfigDir().KordexDir() + "KORDEX-RECOVERED.KDX", 7, 10);
  EXPECT_TRUE(Offer("", "y"));
  EXPECT_TRUE(ShowsBox(
      Shot(0), "Confirm",
      RecoveredCopyQuestion("", *platform::FileModifiedTime(editor.ConfigDir().KordexDir() +
                                                            "KORDEX-RECOVERED.KDX"))));
  EXPECT_TRUE(RecoveredCopyQuestion("", 0).starts_with("A recovered copy of the untitled song"));
  EXPECT_EQ(Document().FileName, "");
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretBase + 7);

  const std::string missing = Songs() + "GONE.KDX";
  WriteSong(missing + ".recovered.KDX", 3, 10);
  EXPECT_TRUE(Offer(missing, "y")) << "a song whose file is gone";
  EXPECT_EQ(Document().FileName, missing);
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretBase + 3);
}

}  // namespace
}  // namespace kordex_test
