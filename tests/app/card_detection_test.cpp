// The first start's sound card: asked of the program started afresh as a
// probe that answers through a pipe, after the first screen is up, and
// stored in the new configuration; the editor itself does not load the
// audio libraries.
#include "app/card_detection.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "app/config_file.h"
#include "document/model/editor_document.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

bool MapsSdl() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libSDL2") != std::string::npos;
}

class ScopedDriver {
 public:
  explicit ScopedDriver(const char* driver) {
    if (const char* old = getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  }
  ~ScopedDriver() {
    if (old_) {
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
    unsetenv("SDL_DISKAUDIOFILE");
  }

 private:
  std::optional<std::string> old_;
};

constexpr std::chrono::milliseconds kGiveUp{3000};

// Looks at the probe's answer until it comes, as the editor's timer does.
bool WaitForAnswer(std::unique_ptr<CardQuestion> question) {
  for (;;) {
    if (const std::optional<bool> answer = question->Answer()) return *answer;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(CardDetection, TheProbeAnswersWhetherTheFmCardPlays) {
  const bool mapped_before = MapsSdl();
  {
    const ScopedDriver disk("disk");
    EXPECT_TRUE(WaitForAnswer(AskFmCardInChild(kGiveUp, KORDEX_BINARY)));
    // A probe that has not answered when the time is up is given up.
    EXPECT_FALSE(WaitForAnswer(AskFmCardInChild(std::chrono::milliseconds(0), KORDEX_BINARY)));
  }
  {
    const ScopedDriver none("no-such-driver");
    EXPECT_FALSE(WaitForAnswer(AskFmCardInChild(kGiveUp, KORDEX_BINARY)));
  }
  // A program that cannot be started answers no.
  EXPECT_FALSE(WaitForAnswer(AskFmCardInChild(kGiveUp, "/nonexistent/kordex")));
  if (!mapped_before) {
    EXPECT_FALSE(MapsSdl()) << "only the child loaded the sound module";
  }
}

// A question whose answer comes at its third look; what the editor had done
// by each look is noted.
struct SlowQuestion : CardQuestion {
  static inline HeadlessApp* app = nullptr;
  static inline std::vector<std::string> looks;       // the cell under the cursor at each look
  static inline std::optional<uint16_t> user_choice;  // set as the user's card at the first look

  std::optional<bool> Answer() override {
    EditorDocument& doc = app->Document();
    looks.push_back(app->Screen().Frames().empty() ? "no screen"
                    : doc.Modified                 ? "fret typed"
                                                   : "untouched");
    if (looks.size() == 1 && user_choice) Config.SetCardKind(*user_choice);
    if (looks.size() < 3) return std::nullopt;
    return true;
  }
};

class CardQuestionInTheEditor : public testing::Test {
 protected:
  void SetUp() override {
    SlowQuestion::looks.clear();
    SlowQuestion::user_choice.reset();
  }
  void TearDown() override { SlowQuestion::app = nullptr; }

  // Starts the editor on its first start with the slow question, types a
  // fret while the question is open, then waits for the editor's next two
  // looks at it.
  void StartAndType(HeadlessApp& k) {
    SlowQuestion::app = &k;
    StartCardQuestion = [] { return std::unique_ptr<CardQuestion>(new SlowQuestion); };
    k.Start();
    k.Screen().PushKey(kb::ForChar('7'));
    k.Run();
    for (int look = 0; look < 2; ++look) {
      TEvent event;
      k.App().GetEvent(event);
    }
  }
};

TEST_F(CardQuestionInTheEditor, KeysAreTakenWhileTheChildTriesAndTheAnswerIsStored) {
  HeadlessApp k(false);
  StartAndType(k);
  ASSERT_EQ(SlowQuestion::looks.size(), 3u);
  EXPECT_EQ(SlowQuestion::looks.front(), "untouched") << "the first screen is out first";
  EXPECT_EQ(SlowQuestion::looks.back(), "fret typed")
      << "the fret typed while the question was open went in before the answer";
  EXPECT_EQ(Config.CardKind(), ckAdlib);
  TConfigRecord stored;
  ASSERT_EQ(LoadConfig(k.ConfigDir().ConfigFile(), stored).origin, ConfigOrigin::File);
  EXPECT_EQ(stored.CardKind(), ckAdlib);
}

TEST_F(CardQuestionInTheEditor, ACardTheUserChoseMeanwhileStays) {
  HeadlessApp k(false);
  SlowQuestion::user_choice = ckMpu401;
  StartAndType(k);
  ASSERT_EQ(SlowQuestion::looks.size(), 3u);
  EXPECT_EQ(Config.CardKind(), ckMpu401);
}

}  // namespace
}  // namespace kordex_test
