// The --render-wav command: a song written to a complete WAV
// file, refused songs with the editor's words and no output, an endless
// repeat with its notice, and the executable's own dispatch.
#include "app/render_wav_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "audio/wav_writer.h"
#include "files/kdx_file.h"
#include "support/temp_dir.h"

namespace {

using kordex_test::TempDir;

class RenderWavCommandTest : public testing::Test {
 protected:
  std::string SaveSong(int repeat_flag_column = 0) {
    TabDocument doc;
    InitFreshDocument(doc);
    for (int column = 1; column <= 4; ++column) {
      doc.CellAt(1, column).Fret[0] = static_cast<uint8_t>(kFretBase + column);
    }
    if (repeat_flag_column != 0) doc.ColumnFlags[repeat_flag_column] = cfRepeat;
    const std::string path = dir.path() + "SONG.KDX";
    EXPECT_TRUE(SaveDocumentFile(doc, path).saved);
    return path;
  }
  size_t Entries() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
  }

  TempDir dir;
  std::ostringstream err;
};

TEST_F(RenderWavCommandTest, ASongBecomesAWavFileOfItsLengthAndNothingElseIsLeft) {
  const RenderWavRequest request{SaveSong(), dir.path() + "OUT.WAV", sound::RenderCard::kAdlib};
  EXPECT_EQ(RunRenderWav(request, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string wav = dir.Read("OUT.WAV");
  const uint32_t frames = 16 * 6000 + 2 * 48'000;  // one bar at tempo 120, then the tail
  ASSERT_EQ(wav.size(), platform::kWavHeaderBytes + 4 * frames);
  const auto header = platform::WavHeader(4 * frames);
  EXPECT_EQ(wav.substr(0, header.size()), std::string(header.begin(), header.end()));
  EXPECT_EQ(Entries(), 2u) << "the song and the WAV file, no temporary file";
}

TEST_F(RenderWavCommandTest, AnUnreadableOrDamagedSongIsRefusedWithoutOutput) {
  dir.Write("OUT.WAV", "the old file");
  dir.Write("BAD.KDX", "this is no song at all, just text of some length to read.");
  for (const std::string& song : {dir.path() + "MISSING.KDX", dir.path() + "BAD.KDX"}) {
    std::ostringstream words;
    EXPECT_EQ(RunRenderWav({song, dir.path() + "OUT.WAV"}, words), 1);
    const OpenResult editor = OpenDocumentFile(song);
    EXPECT_EQ(words.str(), editor.message.AsLines() + "\n");
    EXPECT_EQ(dir.Read("OUT.WAV"), "the old file");
  }
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(RenderWavCommandTest, AnEndlessRepeatStopsWithANotice) {
  const RenderWavRequest request{SaveSong(16), dir.path() + "OUT.WAV"};
  EXPECT_EQ(RunRenderWav(request, err,
                         {.tail = 2 * sound::kNsPerSecond, .longest = 60 * sound::kNsPerSecond}),
            0);
  EXPECT_EQ(err.str(), "A section repeats for ever: the rendering stopped after 1 minutes.\n");
  EXPECT_EQ(dir.Read("OUT.WAV").size(), platform::kWavHeaderBytes + 4u * 60 * 48'000);
}

TEST_F(RenderWavCommandTest, TheExecutableDispatchesTheCommandWithoutAScreen) {
  const std::string song = SaveSong();
  const std::string command = std::string(KORDEX_BINARY) + " --render-wav '" + song + "' '" +
                              dir.path() + "OUT.WAV' --card sbpro </dev/null >'" + dir.path() +
                              "stdout' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << dir.Read("stdout");
  EXPECT_EQ(dir.Read("stdout"), "") << "nothing on the terminal";
  EXPECT_GT(dir.Read("OUT.WAV").size(), platform::kWavHeaderBytes + 4u * 48'000);

  const std::string missing = std::string(KORDEX_BINARY) + " --render-wav '" + dir.path() +
                              "NONE.KDX' '" + dir.path() + "NONE.WAV' 2>/dev/null";
  const int refused = std::system(missing.c_str());
  ASSERT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "NONE.WAV"));
}

}  // namespace
