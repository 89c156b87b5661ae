// MIDI files in the editor: the file named at start is known by its "MThd"
// magic whatever its name and imported as a text tab is (untitled, modified,
// Save proposing its name with .KDX, the notices shown); a damaged one is
// refused with the document kept.
#include "app/midi_file_import.h"

#include <gtest/gtest.h>

#include "app/document_files.h"
#include "document/model/editor_document.h"
#include "file_flow_fixture.h"
#include "files/kdx_format.h"
#include "files/midi_export.h"
#include "files/midi_import.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

class MidiOpenTest : public FileFlowTest {
 protected:
  MidiOpenTest() {
    Document().Title = "Keep";
    PutFret(Document(), 1, 2, 1, 5);
    before_ = EncodeDocument(Document());
  }
  // The song the import makes of the file, as the document holds it.
  static Bytes Imported(const std::string& path) {
    const files::TextImportResult result = ImportMidiFile(path);
    EXPECT_TRUE(result.imported);
    TabDocument doc;
    InitFreshDocument(doc);
    ApplyLoadedSong(doc, result.song);
    return EncodeDocument(doc);
  }

  Bytes before_;
};

TEST_F(MidiOpenTest, TheStartFileIsImportedUntitledAndModified) {
  TabDocument song;
  InitFreshDocument(song);
  PutFret(song, 1, 1, 6, 3);
  PutFret(song, 1, 5, 1, 12);
  const std::string path = Songs() + "song.dat";  // known by its magic, not its name
  WriteBytes(path, files::RenderMidi(song));
  OpenStartFile(editor.App(), "song.dat");
  editor.Run();
  EXPECT_EQ(ShotCount(), 0u);
  EXPECT_EQ(EncodeDocument(Document()), Imported(path));
  EXPECT_EQ(Document().CellAt(1, 5).Fret[0], kFretBase + 12);
  EXPECT_EQ(Document().FileName, "");
  EXPECT_EQ(Document().ImportedFrom, path);
  EXPECT_TRUE(Document().Modified);
}

TEST_F(MidiOpenTest, NoticesAreShownAndADamagedFileKeepsTheDocument) {
  // Seven channels with notes: four are imported, with a notice.
  Bytes events;
  for (uint8_t channel = 0; channel < 7; ++channel) {
    events.insert(events.end(), {0, static_cast<uint8_t>(0x90 | channel), 60, 90});
  }
  events.insert(events.end(), {0, 0xFF, 0x2F, 0});
  Bytes many = {'M', 'T', 'h', 'd', 0,   0,   0,   6, 0, 0, 0,
                1,   0,   96,  'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(events.size())};
  many.insert(many.end(), events.begin(), events.end());
  WriteBytes(Songs() + "many.mid", many);
  Pause();
  Keys({kb::Enter});
  OpenStartFile(editor.App(), "many.mid");
  editor.Run();
  ASSERT_EQ(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Warning", files::MidiTracksLeftOutNotice(7)));
  EXPECT_EQ(Document().TrackCount, 4);

  Document().Title = "Keep";
  before_ = EncodeDocument(Document());
  WriteBytes(Songs() + "cut.mid", Bytes(many.begin(), many.begin() + 30));
  Pause();
  Keys({kb::Enter});
  OpenStartFile(editor.App(), "cut.mid");
  editor.Run();
  ASSERT_EQ(ShotCount(), 2u);
  EXPECT_TRUE(ShowsBox(Shot(1), "Information",
                       "File is damaged and cannot be opened: " + Songs() + "cut.mid"));
  EXPECT_EQ(EncodeDocument(Document()), before_);
}

}  // namespace
}  // namespace kordex_test
