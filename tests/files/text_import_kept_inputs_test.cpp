// The inputs kept beside the text reader's fuzz target (ones that once failed
// and what longer fuzz runs found), replayed on every test run with the
// target's checks: the detector agrees with the import, and the export of
// what was imported imports again with the same tracks and strings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/model/tab_document.h"
#include "files/text_export.h"
#include "files/text_import.h"

namespace files {
namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TextImportResult Import(const std::string& text) {
  return ImportTextTab({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "FUZZ.TAB");
}

TEST(TextImportKeptInputs, EachImportsAndItsExportImportsBack) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KORDEX_TEXT_FUZZ_CORPUS)) {
    ++count;
    const std::string name = entry.path().filename().string();
    const std::string text = ReadWhole(entry.path());
    const TextImportResult result = Import(text);
    EXPECT_EQ(LooksLikeTextTab({reinterpret_cast<const uint8_t*>(text.data()), text.size()}),
              result.imported)
        << name;
    if (!result.imported) continue;

    TabDocument doc;
    InitFreshDocument(doc);
    ASSERT_EQ(ApplyLoadedSong(doc, result.song).loaded_tracks, result.song.track_count) << name;
    MemorySink sink;
    ASSERT_TRUE(RenderTextTablature(doc, DefaultExportSettings(false), false, "FUZZ.TAB", sink));
    const TextImportResult again = Import(sink.Text());
    ASSERT_TRUE(again.imported) << name;
    EXPECT_EQ(again.song.track_count, doc.TrackCount) << name;
    for (int t = 1; t <= doc.TrackCount; ++t) {
      EXPECT_EQ(again.song.tracks[t].strings, doc.Strings[t]) << name << " track " << t;
    }
  }
  EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace files
