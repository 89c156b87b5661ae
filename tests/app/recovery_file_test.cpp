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
#include "files/kdx_file.h"
#include "os/file_system.h"
#include "support/app/temp_config.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kordex_test::ScopedEnv;

// Checks where a recovery copy goes, first as a computed list of paths and then by really saving
// one. The fixture points the configuration and state directories into one temporary tree, so
// expected paths can be built from Root(). AwayName() takes the second entry of
// RecoveryFilePlaces() as the reference name, and the tests compare the other places, and the path
// SaveRecoveryCopy() returns, with it. The saving tests first make the earlier places unusable on
// disk.
class RecoveryPlaces : public ::testing::Test {
 protected:
  std::string Root() const { return config_.Root(); }
  kordex_test::TempConfig config_;
  // Must stay below config_: members are initialised in declaration order and this one already
  // calls config_.Root().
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
  // An untitled song has no directory of its own, so the list is one place shorter and the name is
  // fixed.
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
  // The working directory belongs to the whole process, so it is put back below; EXPECT, unlike
  // ASSERT, carries on after a failure and reaches that line.
  fs::current_path(Root());
  EXPECT_EQ(AwayName("a/BLUES.KDX"), away);
  fs::current_path(cwd);
}

TEST(RecoveryNames, AnOldCopyIsKeptUnderItsLocalDateAndTime) {
  kordex_test::ScopedEnv zone("TZ", "UTC");
  // The C library may still hold the zone it read earlier; tzset() makes it take up the TZ just
  // set.
  tzset();
  // 2026-12-22 10:59:44 UTC.
  const int64_t when = int64_t{1797937184} * 1000000000 + 5;
  // The time is in nanoseconds and the odd 5 drop out. The stamp goes in front of the last
  // extension only.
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

  platform::KeptFile copy = NewRecoveryCopy();
  const RecoveryResult saved = SaveRecoveryCopy(doc, song, copy);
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
    platform::KeptFile copy = NewRecoveryCopy();
    const RecoveryResult saved = SaveRecoveryCopy(doc, songs + "SONG.KDX", copy);
    _exit(saved.saved && saved.path == config_.KordexDir() + AwayName(songs + "SONG.KDX") ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(songs.c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(config_.KordexDir() + AwayName(songs + "SONG.KDX")));
  EXPECT_FALSE(fs::exists(songs + "SONG.KDX.recovered.KDX"));
}

TabDocument ModifiedSong() {
  TabDocument doc;
  doc.InitTrack(1, 4, false);
  doc.Modified = true;
  return doc;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs body in a child process as the user uid and returns its exit code.
template <typename Body>
int AsUser(uid_t uid, Body body) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(uid) != 0 || setuid(uid) != 0) _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What another user leaves at a song's recovery name in a shared sticky
// directory before the song's editor writes its copy.
struct Plant {
  const char* name;
  int (*make)(const std::string& at, const std::string& victim_file, const std::string& attic);
};

const Plant kPlants[] = {
    {"ALinkToTheVictimsFile",
     [](const std::string& at, const std::string& victim, const std::string&) {
       return symlink(victim.c_str(), at.c_str());
     }},
    {"ALinkIntoTheAttackersDirectory",
     [](const std::string& at, const std::string&, const std::string& attic) {
       return symlink((attic + "catch.KDX").c_str(), at.c_str());
     }},
    {"TheAttackersOwnCopyLookingFile",
     [](const std::string& at, const std::string&, const std::string&) {
       std::ofstream(at) << "KDX planted";
       return 0;
     }},
};

class PlantedRecoveryName : public RecoveryPlaces, public testing::WithParamInterface<Plant> {};

// The victim is this process (root, whom no permission stops, so only the
// writer's own refusal keeps the file safe); the attacker a child of its own
// uid that plants a name in the shared directory.
TEST_P(PlantedRecoveryName, IsLeftAloneAndTheCopyGoesToTheNextPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  const uid_t attacker = 12346;
  chmod(Root().c_str(), 0755);
  const std::string shared = Root() + "shared/";
  const std::string attic = Root() + "attic/";
  fs::create_directories(shared);
  fs::create_directories(attic);
  chmod(shared.c_str(), 01777);
  ASSERT_EQ(chown(attic.c_str(), attacker, attacker), 0);
  const std::string notes = Root() + "notes.txt";
  std::ofstream(notes) << "my notes";
  const std::string song = shared + "SONG.KDX";
  const std::string planted = song + ".recovered.KDX";
  ASSERT_EQ(AsUser(attacker, [&] { return GetParam().make(planted, notes, attic) == 0 ? 0 : 1; }),
            0);
  struct stat before {};
  ASSERT_EQ(lstat(planted.c_str(), &before), 0);

  TabDocument doc = ModifiedSong();
  platform::KeptFile copy = NewRecoveryCopy();
  const RecoveryResult saved = SaveRecoveryCopy(doc, song, copy);
  EXPECT_TRUE(saved.saved) << saved.message.text;
  EXPECT_EQ(saved.path, config_.KordexDir() + AwayName(song));

  struct stat after {};
  ASSERT_EQ(lstat(planted.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the planted name is left alone";
  EXPECT_EQ(after.st_uid, attacker);
  EXPECT_EQ(ReadAll(notes), "my notes");
  EXPECT_FALSE(fs::exists(attic + "catch.KDX")) << "nothing reaches the attacker";
  for (const auto& entry : fs::directory_iterator(shared)) {
    EXPECT_EQ(entry.path().string(), planted) << "no temporary file left";
  }
  EXPECT_FALSE(FindRecoveryCopy(song) == planted) << "a planted name is never offered";
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedRecoveryName, testing::ValuesIn(kPlants),
                         [](const testing::TestParamInfo<Plant>& plant) {
                           return std::string(plant.param.name);
                         });

// The copy's permission bits for the song's: never wider, and 0600 for a
// song not yet on disk.
TEST_F(RecoveryPlaces, TheCopyIsAsPrivateAsTheSong) {
  struct Case {
    std::optional<mode_t> song;
    mode_t copy;
  };
  const Case cases[] = {
      {0600, 0600}, {0640, 0640}, {0644, 0644}, {0755, 0644}, {std::nullopt, 0600}};
  const mode_t mask = umask(022);
  for (const Case& c : cases) {
    const std::string song = Root() + "SONG" + std::to_string(c.song.value_or(0)) + ".KDX";
    if (c.song) {
      std::ofstream(song) << "KDX";
      chmod(song.c_str(), *c.song);
    }
    TabDocument doc = ModifiedSong();
    platform::KeptFile copy = NewRecoveryCopy();
    const RecoveryResult saved = SaveRecoveryCopy(doc, song, copy);
    ASSERT_TRUE(saved.saved) << saved.message.text;
    EXPECT_EQ(saved.path, song + ".recovered.KDX");
    struct stat info {};
    stat(saved.path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, c.copy) << std::oct << c.song.value_or(0);
  }
  umask(mask);
}

// Two editors on one song: each keeps its own copy under its own lock.
TEST_F(RecoveryPlaces, TwoEditorsOnOneSongKeepACopyEach) {
  const std::string song = Root() + "SONG.KDX";
  TabDocument first_song = ModifiedSong();
  TabDocument second_song = ModifiedSong();
  second_song.CellAt(1, 1).Fret[5] = kFretBase + 5;
  platform::KeptFile first = NewRecoveryCopy();
  std::string second_copy;
  {
    platform::KeptFile second = NewRecoveryCopy();
    ASSERT_TRUE(SaveRecoveryCopy(first_song, song, first).saved);
    ASSERT_TRUE(SaveRecoveryCopy(second_song, song, second).saved);
    EXPECT_EQ(first.Path(), song + ".recovered.KDX");
    EXPECT_EQ(second.Path(), song + ".recovered.2.KDX");
    ASSERT_TRUE(SaveRecoveryCopy(first_song, song, first).saved);
    EXPECT_EQ(first.Path(), song + ".recovered.KDX") << "each writes where it wrote before";
    EXPECT_EQ(FindRecoveryCopy(song), std::nullopt) << "both editors run";

    // The first editor saves its song: the second's copy holds changes the
    // file lacks, so it stays newer than the file.
    fs::last_write_time(second.Path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(SaveDocumentFile(first_song, song).saved);
    KeepOtherCopiesNewerThanSong(song, std::nullopt, first);
    EXPECT_GT(*platform::FileModifiedTime(second.Path()), *platform::FileModifiedTime(song));
    first.Remove();
    EXPECT_FALSE(fs::exists(song + ".recovered.KDX"));
    second_copy = second.Path();
    EXPECT_TRUE(fs::exists(second_copy)) << "one editor removes only its own copy";
  }  // the second editor is killed: its lock goes, its copy stays
  ASSERT_EQ(FindRecoveryCopy(song), second_copy);
  TabDocument found;
  ASSERT_EQ(LoadDocumentFile(found, second_copy).status, OpenStatus::Opened);
  EXPECT_EQ(found.CellAt(1, 1).Fret[5], kFretBase + 5);
}

// A copy left by an editor that is gone is kept until it is older than the
// song (offered at start, or saved over): only then may another editor's copy
// take its name.
TEST_F(RecoveryPlaces, ALeftCopyIsWrittenOverOnlyOnceTheSongIsNewer) {
  const std::string song = Root() + "SONG.KDX";
  const std::string left = song + ".recovered.KDX";
  TabDocument doc = ModifiedSong();
  ASSERT_TRUE(SaveDocumentFile(doc, left).saved);
  ASSERT_TRUE(SaveDocumentFile(doc, song).saved);
  fs::last_write_time(song, fs::last_write_time(left) - std::chrono::seconds(60));
  platform::KeptFile copy = NewRecoveryCopy();
  ASSERT_TRUE(SaveRecoveryCopy(doc, song, copy).saved);
  EXPECT_EQ(copy.Path(), song + ".recovered.2.KDX") << "the newer left copy stays";
  copy.Remove();

  fs::last_write_time(song, fs::last_write_time(left) + std::chrono::seconds(60));
  ASSERT_TRUE(SaveRecoveryCopy(doc, song, copy).saved);
  EXPECT_EQ(copy.Path(), left) << "a stale copy's name is taken";
}

}  // namespace
