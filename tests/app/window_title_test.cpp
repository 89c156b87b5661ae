// The song's title reaches the screen back end, so a desktop window can show
// it in its title bar.
#include <gtest/gtest.h>

#include "app/tablature_app.h"
#include "app/tablature_window.h"
#include "document/model/editor_document.h"
#include "document/tablature_view.h"
#include "support/app/temp_config.h"
#include "support/scripted_backend.h"

namespace kordex_test {
namespace {

class TitleRecordingBackend : public kordex_test::ScriptedBackend {
 public:
  void SetTitle(const std::string& song) override { titles.push_back(song); }
  std::vector<std::string> titles;
};

TEST(WindowTitleTest, TheBackEndHearsEveryTitleChange) {
  TempConfig config;
  TitleRecordingBackend backend;
  TTablatureApp app(&backend);
  app.RunUntilQueueEmpty();
  ASSERT_FALSE(backend.titles.empty());
  EXPECT_EQ(backend.titles.back(), "Untitled");

  app.Document().FileName = "/songs/BLUES.KDX";
  app.Document().Title = "Blues";
  app.Window->UpdateTitle();
  EXPECT_EQ(backend.titles.back(), "Blues - BLUES.KDX");
}

// A crafted song's title and a file name with control characters: the
// title bar (UTF-8) gets '?' for C0 and C1 controls, the frame for C0.
TEST(WindowTitleTest, ControlCharactersReachNoTitleBar) {
  TempConfig config;
  TitleRecordingBackend backend;
  TTablatureApp app(&backend);
  app.Document().FileName = "/songs/\x1b]2;x\a.KDX";
  app.Document().Title =
      "Blues \xc2\x9b"
      "1m\x1b[5m";
  app.Window->UpdateTitle();
  EXPECT_EQ(backend.titles.back(), "Blues ?1m?[5m - ?]2;x?.KDX");
  EXPECT_STREQ(app.Window->TitleBuffer.data(),
               "Blues \xc2\x9b"
               "1m?[5m - ?]2;x?.KDX");
  EXPECT_EQ(app.Document().Title,
            "Blues \xc2\x9b"
            "1m\x1b[5m")
      << "the song keeps its bytes";
}

}  // namespace
}  // namespace kordex_test
