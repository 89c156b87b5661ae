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

}  // namespace
}  // namespace kordex_test
