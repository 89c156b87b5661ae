// The extension a typed name gets in Save as and the exports, and the files
// the dialogs write with it.
#include "app/file_choice.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "file_flow_fixture.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

// Only the last part of the path is searched for a dot, and a leading one counts, so ".hidden" is
// left alone. "*.*" and "*" name no extension to add.
TEST(WithWildcardExtension, AppendsTheWildcardsExtensionToANameWithoutOne) {
  struct Case {
    const char* path;
    const char* wildcard;
    const char* expected;
  };
  const Case cases[] = {
      {"/tabs/mysong", "*.KDX", "/tabs/mysong.KDX"},
      {"/tabs/mysong", "*.TAB", "/tabs/mysong.TAB"},
      {"/tabs/mysong", "*.MID", "/tabs/mysong.MID"},
      {"/tabs/mysong.kdx", "*.KDX", "/tabs/mysong.kdx"},
      {"/tabs/my.song", "*.KDX", "/tabs/my.song"},
      {"/tab.s/mysong", "*.KDX", "/tab.s/mysong.KDX"},  // a dot in the directory does not count
      {"/tabs/.hidden", "*.KDX", "/tabs/.hidden"},
      {"/tabs/mysong", "*.*", "/tabs/mysong"},
      {"/tabs/mysong", "*", "/tabs/mysong"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithWildcardExtension(c.path, c.wildcard), c.expected) << c.path << " " << c.wildcard;
  }
}

using FileChoiceTest = FileFlowTest;

TEST_F(FileChoiceTest, SaveAsMysongWritesMysongKdx) {
  Type("mysong");
  Keys({kb::Enter});
  RunCommand(cmSaveAs);
  EXPECT_EQ(Entries(Songs()), std::vector<std::string>{"mysong.KDX"});
  EXPECT_EQ(Document().FileName, Songs() + "mysong.KDX");
}

TEST_F(FileChoiceTest, TheOverwriteQuestionNamesTheFileWithItsExtension) {
  // The file on disk carries the extension while the typed name does not, so the question appears
  // only if the extension is added before the check for an existing file.
  WriteBytes(Songs() + "mysong.KDX", {1, 2, 3});
  Type("mysong");
  Keys({kb::Enter});
  Pause();
  // Esc at the question acts like No and leads back to the dialog, which needs an Esc of its own.
  Keys({kb::Esc});  // the question
  Keys({kb::Esc});  // the dialog again
  RunCommand(cmSaveAs);
  ASSERT_GE(ShotCount(), 1u);
  EXPECT_TRUE(ShowsBox(Shot(0), "Confirm", OverwriteQuestion(Songs() + "mysong.KDX")));
  EXPECT_EQ(ReadBytes(Songs() + "mysong.KDX"), (Bytes{1, 2, 3}));
}

TEST_F(FileChoiceTest, ExportMidiAsMysongWritesMysongMid) {
  // One Enter is enough, since MIDI export has no settings dialog before the file dialog.
  Type("mysong");
  Keys({kb::Enter});
  RunCommand(cmExportMidi);
  EXPECT_EQ(Entries(Songs()), std::vector<std::string>{"mysong.MID"});
}

}  // namespace
}  // namespace kordex_test
