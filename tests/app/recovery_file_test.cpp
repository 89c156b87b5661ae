// Where the recovery copy goes: the fixed order of places, each tried when
// the one before it cannot take the file.
#include "app/recovery_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document/model/tab_document.h"
#include "support/app/temp_config.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kordex_test::ScopedEnv;

class RecoveryPlaces : public ::testing::Test {
 protected:
  std::string Root() const { return config_.Root(); }
  kordex_test::TempConfig config_;
  ScopedEnv state_{"XDG_STATE_HOME", config_.Root() + "state"};
};

// The name a song's copy has away from the song.
std::string AwayName(const std::string& song) {
  return fs::path(RecoveryFilePlaces(song).at(1)).filename().string();
}

TEST_F(RecoveryPlaces, TheOrderIsBesideTheSongConfigStateThenPrivateTmp) {
  const std::string tmp = "/tmp/kordex-" + std::to_string(geteuid()) + "/";
  const std::string away = AwayName(Root() + "BLUES.KDX");
  EXPECT_EQ(RecoveryFilePlaces(Root() + "BLUES.KDX"), (std::vector<std::string>{
                                                          Root() + "BLUES.KDX.recovered.KDX",
                                                          config_.KordexDir() + away,
                                                          Root() + "state/kordex/" + away,
                                                          tmp + away,
                                                      }));
  EXPECT_EQ(RecoveryFilePlaces(""), (std::vector<std::string>{
                                        config_.KordexDir() + "KORDEX-RECOVERED.KDX",
                                        Root() + "state/kordex/KORDEX-RECOVERED.KDX",
                                        tmp + "KORDEX-RECOVERED.KDX",
                                    }));
}

TEST_F(RecoveryPlaces, AwayFromTheSongTheNameComesFromTheFullPath) {
  const std::string away = AwayName(Root() + "a/BLUES.KDX");
  EXPECT_TRUE(away.starts_with("BLUES.KDX.")) << away;
  EXPECT_TRUE(away.ends_with(".recovered.KDX")) << away;
  EXPECT_NE(away, AwayName(Root() + "b/BLUES.KDX")) << "same name, other directory";
  EXPECT_NE(away, AwayName(Root() + "a/BLUES2.KDX"));
  // A relative name is the same song as its full path.
  const fs::path cwd = fs::current_path();
  fs::current_path(Root());
  EXPECT_EQ(AwayName("a/BLUES.KDX"), away);
  fs::current_path(cwd);
}

TEST(RecoveryNames, AnOldCopyIsKeptUnderItsLocalDateAndTime) {
  kordex_test::ScopedEnv zone("TZ", "UTC");
  tzset();
  // 2026-12-22 10:59:44 UTC.
  const int64_t when = int64_t{1797937184} * 1000000000 + 5;
  EXPECT_EQ(DatedRecoveryName("/s/BLUES.KDX.recovered.KDX", when),
            "/s/BLUES.KDX.recovered-20261222-105944.KDX");
  EXPECT_EQ(DatedRecoveryName("/c/KORDEX-RECOVERED.KDX", when),
            "/c/KORDEX-RECOVERED-20261222-105944.KDX");
}

TEST_F(RecoveryPlaces, EachPlaceThatFailsPassesTheCopyToTheNext) {
  TabDocument doc;
  doc.InitTrack(1, 4, false);
  doc.Modified = true;
  // The song's directory is gone and the configuration directory is a file.
  const std::string song = Root() + "gone/SONG.KDX";
  fs::create_directories(Root() + "config");
  std::ofstream(config_.KordexDir().substr(0, config_.KordexDir().size() - 1)) << "x";

  const RecoveryResult saved = SaveRecoveryCopy(doc, song);
  EXPECT_TRUE(saved.saved) << saved.message.text;
  EXPECT_EQ(saved.path, Root() + "state/kordex/" + AwayName(song));
  EXPECT_TRUE(fs::exists(saved.path));
  EXPECT_TRUE(doc.Modified) << "the song is still not saved under its own name";
}

TEST_F(RecoveryPlaces, ACopyWhenTheSongsDirectoryIsReadOnly) {
  // Root writes into any directory, so the writer runs as another user.
  const std::string songs = Root() + "songs/";
  fs::create_directories(songs);
  const uid_t user = geteuid() == 0 ? 65534 : geteuid();
  fs::create_directories(config_.KordexDir());
  if (geteuid() == 0) {
    ASSERT_EQ(chown(config_.KordexDir().c_str(), user, user), 0);
    chmod(Root().c_str(), 0755);
    chmod((Root() + "config").c_str(), 0755);
  }
  ASSERT_EQ(chmod(songs.c_str(), 0555), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && setuid(user) != 0) _exit(2);
    TabDocument doc;
    doc.InitTrack(1, 4, false);
    const RecoveryResult saved = SaveRecoveryCopy(doc, songs + "SONG.KDX");
    _exit(saved.saved && saved.path == config_.KordexDir() + AwayName(songs + "SONG.KDX") ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(songs.c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(config_.KordexDir() + AwayName(songs + "SONG.KDX")));
  EXPECT_FALSE(fs::exists(songs + "SONG.KDX.recovered.KDX"));
}

}  // namespace
