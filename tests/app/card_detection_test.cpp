// The first start's sound card: asked in a child process that answers
// through a pipe, after the first screen is up, and stored in the new
// configuration; the editor itself does not load the audio libraries.
#include "app/card_detection.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "app/config_file.h"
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

TEST(CardDetection, TheChildAnswersWhetherTheFmCardPlays) {
  const bool mapped_before = MapsSdl();
  {
    const ScopedDriver disk("disk");
    EXPECT_TRUE(ProbeFmCardInChild());
  }
  {
    const ScopedDriver none("no-such-driver");
    EXPECT_FALSE(ProbeFmCardInChild());
  }
  if (!mapped_before) {
    EXPECT_FALSE(MapsSdl()) << "only the child loaded the sound module";
  }
}

// The probe the first start asks, noting what the screen showed by then.
std::string g_screen_at_probe;
HeadlessApp* g_app = nullptr;
bool ProbeAfterScreen() {
  g_screen_at_probe = g_app->Screen().Frames().empty() ? "" : "drawn";
  return true;
}

TEST(CardDetection, TheFirstStartStoresTheAnswerOnceTheScreenIsUp) {
  HeadlessApp k(false);  // its scratch configuration answers "no card" unless told
  DefaultCardProbe = &ProbeAfterScreen;
  g_app = &k;
  k.Start();
  EXPECT_EQ(g_screen_at_probe, "drawn");
  EXPECT_EQ(Config.CardKind(), ckAdlib);
  TConfigRecord stored;
  ASSERT_EQ(LoadConfig(k.ConfigDir().ConfigFile(), stored).origin, ConfigOrigin::File);
  EXPECT_EQ(stored.CardKind(), ckAdlib);
  g_app = nullptr;
}

}  // namespace
}  // namespace kordex_test
