/*
 * Checks how the 256-byte configuration record is found, loaded, saved and turned into the
 * dialog's values and back. Most cases put raw bytes in a file, call LoadConfig or SaveConfig and
 * compare whole byte arrays, so a byte that changes by accident shows up even if no accessor reads
 * it. The fixture gives each test a private directory and makes it the configuration home, which
 * is where calls without a path end up. Tests that name a path also pass their own record; the
 * first-start test works on the global Config and resets it first.
 */
#include "app/config_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kordex_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The file a first start writes on a machine without an FM chip.
Bytes DefaultFileBytes() {
  // The layout is the magic in bytes 0 to 4, the warning flag in 5, the card in 6 and 7, and the
  // ports in 8 to 11 and 12 to 15, each a length followed by three characters. Bytes 16 and 17 are
  // the two options, and the rest stays zero.
  Bytes bytes(256, 0);
  const std::string head = "Kcfg1";
  std::copy(head.begin(), head.end(), bytes.begin());
  // byte 5 warning flag 0, bytes 6-7 card kind 0
  const uint8_t ports[] = {3, '2', '2', '0', 3, '3', '3', '0', 1, 1};
  std::copy(std::begin(ports), std::end(ports), bytes.begin() + 8);
  return bytes;
}

Bytes RecordBytes(const TConfigRecord& record) {
  return Bytes(record.Bytes.begin(), record.Bytes.end());
}

// A private temporary directory used as the configuration home; the
// environment is put back afterwards.
class ConfigFileTest : public ::testing::Test {
 protected:
  // The configuration home (without a trailing '/'); HOME is put back after
  // the tests that change it.
  TempDir temp_;
  // Members are initialised in the order they are declared, so temp_ must stay above this line and
  // xdg_ below it.
  const std::string dir_ = temp_.path().substr(0, temp_.path().size() - 1);
  ScopedEnv xdg_{"XDG_CONFIG_HOME", dir_};
  // Sets HOME to the value it already has, so that its destructor can put it back after a test
  // changes it. An unset HOME needs its own branch, because a string cannot be built from a null
  // pointer.
  ScopedEnv home_{"HOME",
                  getenv("HOME") ? std::optional<std::string>(getenv("HOME")) : std::nullopt};

  std::string PathIn(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  static void WriteFile(const std::string& path, const Bytes& bytes) {
    // Truncating matters where one path is written several times: a shorter file must not keep the
    // tail of a longer one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  static Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A complete record whose every byte is distinct from the defaults.
  static Bytes UnusualFileBytes() {
    Bytes bytes(256);
    // The factor 7 is odd, so the 256 values are all different before the magic and byte 5 are
    // overwritten. Byte 8, a port's length, becomes 59, more than the three characters it can
    // hold, which shows that loading does not tidy up the fields.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::string head = "Kcfg1";
    std::copy(head.begin(), head.end(), bytes.begin());
    // The flag starts at 0 so that setting it to 1 is a visible change.
    bytes[5] = 0;
    return bytes;
  }
};

TEST_F(ConfigFileTest, FirstStartWritesTheDefaults) {
  Config = TConfigRecord{};
  ConfigLoadResult result = LoadConfig();
  EXPECT_EQ(result.origin, ConfigOrigin::Defaults);
  EXPECT_TRUE(result.save.ok) << result.save.message.text;

  const std::string path = dir_ + "/kordex/KORDEX.CFG";
  EXPECT_EQ(ReadFile(path), DefaultFileBytes());
  EXPECT_EQ(RecordBytes(Config), DefaultFileBytes());
  EXPECT_EQ(Config.CardKind(), ckNone);  // no FM chip answers
  EXPECT_EQ(Config.SbMidiPort(), "220");
  EXPECT_EQ(Config.MpuPort(), "330");
  EXPECT_EQ(Config.SendProgramChanges(), 1);
  EXPECT_EQ(Config.PlayMutedStrings(), 1);
  EXPECT_EQ(Config.NoWin95Warning(), 0);

  // Nothing but the file is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ + "/kordex"), fs::directory_iterator()), 1);
}

TEST_F(ConfigFileTest, PathFollowsTheConfigurationHome) {
  setenv("XDG_CONFIG_HOME", (dir_ + "/xdg/").c_str(), 1);
  // The slash at the end of the variable is not doubled. Asking for the path also creates the
  // directory, as the next check shows.
  EXPECT_EQ(ConfigFilePath(), dir_ + "/xdg/kordex/KORDEX.CFG");
  EXPECT_TRUE(fs::is_directory(dir_ + "/xdg/kordex"));

  setenv("HOME", (dir_ + "/home").c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  // Without the variable the path falls back to .config below HOME.
  EXPECT_EQ(ConfigFilePath(), dir_ + "/home/.config/kordex/KORDEX.CFG");
  EXPECT_TRUE(fs::is_directory(dir_ + "/home/.config/kordex"));

  setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not a valid configuration home
  EXPECT_EQ(ConfigFilePath(), dir_ + "/home/.config/kordex/KORDEX.CFG");
}

TEST_F(ConfigFileTest, WholeFileIsTakenAsItIs) {
  const std::string path = PathIn("KORDEX.CFG");
  Bytes bytes = UnusualFileBytes();
  WriteFile(path, bytes);
  TConfigRecord record;
  ConfigLoadResult result = LoadConfig(path, record);
  EXPECT_EQ(result.origin, ConfigOrigin::File);
  EXPECT_EQ(RecordBytes(record), bytes);
  // Loading a complete file must not write it again.
  EXPECT_EQ(ReadFile(path), bytes);
}

TEST_F(ConfigFileTest, ForeignFilesAreReplacedByDefaults) {
  struct Case {
    const char* name;
    Bytes contents;
  };
  Bytes foreign = UnusualFileBytes();
  // Only the last character of the magic differs, so all five have to be compared.
  foreign[4] = '2';  // "Kcfg2"
  const Case cases[] = {
      {"other magic", foreign},
      {"empty", {}},
      {"shorter than the magic", {'K', 'c', 'f', 'g'}},
      {"lower case magic", {'k', 'c', 'f', 'g', '1', 1, 2, 0}},
  };
  for (const Case& c : cases) {
    const std::string path = PathIn("KORDEX.CFG");
    WriteFile(path, c.contents);
    TConfigRecord record;
    ConfigLoadResult result = LoadConfig(path, record);
    EXPECT_EQ(result.origin, ConfigOrigin::Defaults) << c.name;
    EXPECT_TRUE(result.save.ok) << c.name;
    EXPECT_EQ(RecordBytes(record), DefaultFileBytes()) << c.name;
    // The foreign contents are overwritten on disk too, not just ignored in memory.
    EXPECT_EQ(ReadFile(path), DefaultFileBytes()) << c.name;
  }
}

TEST_F(ConfigFileTest, ShortFileKeepsItsBytesAndTakesTheRestFromDefaults) {
  const std::string path = PathIn("KORDEX.CFG");
  // Eleven bytes: the magic, flag 1, the card with its low byte first, then length 2 and the
  // characters 3 and 0. The defaults supply byte 11 and everything after it. The length of 2 hides
  // that default character, so the SB port reads 30 while the MPU port is the default 330.
  const Bytes short_file = {'K', 'c', 'f', 'g', '1', 1, ckMpu401, 0, 2, '3', '0'};
  WriteFile(path, short_file);
  TConfigRecord record;
  ConfigLoadResult result = LoadConfig(path, record);
  EXPECT_EQ(result.origin, ConfigOrigin::ShortFile);

  Bytes expected = DefaultFileBytes();
  std::copy(short_file.begin(), short_file.end(), expected.begin());
  EXPECT_EQ(RecordBytes(record), expected);
  EXPECT_EQ(record.NoWin95Warning(), 1);
  EXPECT_EQ(record.CardKind(), ckMpu401);
  EXPECT_EQ(record.SbMidiPort(), "30");
  EXPECT_EQ(record.MpuPort(), "330");
  EXPECT_EQ(ReadFile(path), short_file);  // read only, not rewritten
}

TEST_F(ConfigFileTest, UnreadableOrUnwritablePlacesStillGiveDefaults) {
  WriteFile(PathIn("plain-file"), {1, 2, 3});
  fs::create_directory(PathIn("KORDEX.CFG"));
  const std::string paths[] = {
      PathIn("KORDEX.CFG"),             // a directory where the file should be
      PathIn("plain-file/KORDEX.CFG"),  // its directory is a file
      PathIn("missing/KORDEX.CFG"),     // its directory does not exist
  };
  for (const std::string& path : paths) {
    TConfigRecord record = TConfigRecord{};
    ConfigLoadResult result = LoadConfig(path, record);
    EXPECT_EQ(result.origin, ConfigOrigin::Defaults) << path;
    // The record is usable although the defaults could not be stored, so a caller has to look at
    // save as well as at origin.
    EXPECT_FALSE(result.save.ok) << path;
    EXPECT_EQ(result.save.message.kind, platform::MessageKind::kError) << path;
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text. What follows the carriage return is left open.
    EXPECT_EQ(result.save.message.text.rfind("Error creating file: " + path + "\r", 0), 0u)
        << result.save.message.text;
    EXPECT_EQ(RecordBytes(record), DefaultFileBytes()) << path;
  }
  EXPECT_TRUE(fs::is_directory(PathIn("KORDEX.CFG")));
  EXPECT_EQ(ReadFile(PathIn("plain-file")), (Bytes{1, 2, 3}));
  // Only the two entries made above remain, so a load with an explicit path does not create the
  // missing directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(ConfigFileTest, SuppressingTheWarningChangesOnlyByteFive) {
  const std::string path = PathIn("KORDEX.CFG");
  Bytes bytes = UnusualFileBytes();
  WriteFile(path, bytes);
  TConfigRecord record;
  LoadConfig(path, record);
  record.SetNoWin95Warning(1);
  ASSERT_TRUE(SaveConfig(path, record).ok);
  bytes[5] = 1;
  // Every other byte, including those no accessor reads, must survive loading and saving.
  EXPECT_EQ(ReadFile(path), bytes);
}

TEST_F(ConfigFileTest, DialogDataFromRecord) {
  TConfigRecord record = DefaultConfig();
  // The last value packs the options: bit 0 for program changes and bit 1 for muted strings, so
  // both give 3. With program changes off, the second check below expects 2.
  EXPECT_EQ(ConfigDialogDataFrom(record), (TConfigDialogData{ckNone, 220, 330, 3}));

  record.SetCardKind(ckSbMidi);
  record.SetSbMidiPort("24");  // length 2: the third character no longer counts
  // An empty port becomes the number 0.
  record.SetMpuPort("");
  record.SetSendProgramChanges(0);
  EXPECT_EQ(ConfigDialogDataFrom(record), (TConfigDialogData{ckSbMidi, 24, 0, 2}));
}

TEST_F(ConfigFileTest, DialogDataIntoRecordAndFile) {
  TConfigRecord record = DefaultConfig();
  ApplyConfigDialogData({ckMpu401, 240, 300, 1}, record);
  EXPECT_EQ(record.CardKind(), ckMpu401);
  EXPECT_EQ(record.SbMidiPort(), "240");
  EXPECT_EQ(record.MpuPort(), "300");
  EXPECT_EQ(record.SendProgramChanges(), 1);
  EXPECT_EQ(record.PlayMutedStrings(), 0);

  const std::string path = PathIn("KORDEX.CFG");
  ASSERT_TRUE(SaveConfig(path, record).ok);
  Bytes expected = DefaultFileBytes();
  // These twelve bytes replace 6 to 17: the card in two bytes, the ports 240 and 300 with their
  // lengths, then program changes on and muted strings off, as the option value 1 asks.
  const uint8_t changed[] = {ckMpu401, 0, 3, '2', '4', '0', 3, '3', '0', '0', 1, 0};
  std::copy(std::begin(changed), std::end(changed), expected.begin() + 6);
  EXPECT_EQ(ReadFile(path), expected);

  TConfigRecord loaded;
  EXPECT_EQ(LoadConfig(path, loaded).origin, ConfigOrigin::File);
  EXPECT_EQ(RecordBytes(loaded), expected);
}

TEST_F(ConfigFileTest, DialogPortsAreCutToThreeDigits) {
  struct Case {
    int32_t value;
    Bytes field;  // length byte and three characters
  };
  // The value is cut to 16 bits, written as decimal text and cut to three characters. Only the
  // characters written replace those of the old 220, so 7 gives length 1 and leaves 2 and 0 behind
  // it. For 70000, taking away 65536 leaves 4464, of which 446 is kept.
  const Case cases[] = {
      {24, {2, '2', '4', '0'}},  // the old third character stays
      {7, {1, '7', '2', '0'}},     {999, {3, '9', '9', '9'}},
      {70000, {3, '4', '4', '6'}},  // low 16 bits: 4464
      {-1, {3, '6', '5', '5'}},     // low 16 bits: 65535
  };
  for (const Case& c : cases) {
    TConfigRecord record = DefaultConfig();
    ApplyConfigDialogData({ckSbMidi, c.value, 330, 3}, record);
    // Reads the raw field, because the accessor would stop at the length and hide the characters
    // left behind.
    EXPECT_EQ(Bytes(record.Bytes.begin() + 8, record.Bytes.begin() + 12), c.field) << c.value;
  }
}

}  // namespace
}  // namespace kordex_test
