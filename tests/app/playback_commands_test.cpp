// Playback in the editor: F6 plays from the cursor with the played column in
// its colours and the event loop armed for the next pass, F8 stops at once, a
// card that does not answer is reported each time, and playback goes on while
// a menu is pulled down.
#include "app/playback_commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/commands.h"
#include "app/config_file.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/tab_draw_image.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"
#include "support/sound/recording_sound.h"

namespace kordex_test {
namespace {

constexpr sound::TimelineNs kMs = 1'000'000;

// Also notes whether a menu or dialog was open when a note started.
class ModalAwareSound : public RecordingSound {
 public:
  void SoundNoteOn(uint8_t channel, uint8_t note, uint8_t velocity) override {
    RecordingSound::SoundNoteOn(channel, note, velocity);
    if (TProgram::application->ModalTop() != TProgram::application) ++notes_under_modal;
  }
  int notes_under_modal = 0;
};

class PlaybackCommandsTest : public testing::Test {
 protected:
  PlaybackCommandsTest() {
    k.App().SetPlayback(std::make_unique<EditorPlayback>(k.PlayState(), sound, clock));
    Config.SetCardKind(ckSbPro);
    for (int column = 1; column <= 3; ++column) {
      k.Document().CellAt(1, column).Fret[5] = static_cast<uint8_t>(kFretBase + column);
    }
  }

  // Cells of the screen that show a fret in the colours of the played column.
  int PlayedCells() {
    int count = 0;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        if (k.Screen().AttrAt(x, y) == tab_attr::kFretPlaying) ++count;
      }
    }
    return count;
  }

  ModalAwareSound sound;
  VirtualClock clock;
  HeadlessApp k;
};

TEST_F(PlaybackCommandsTest, PlayAllShowsThePlayedColumnAndFollowsTheClock) {
  k.Screen().PushKey(kb::F6);
  k.Run();
  EXPECT_TRUE(k.PlayState().Playing);
  EXPECT_TRUE(k.PlayState().PlayAllTracks);
  EXPECT_EQ(sound.Only("on"), (std::vector<std::string>{"@0.000 on 0 41 96"}));
  EXPECT_EQ(PlayedCells(), 1);
  EXPECT_TRUE(k.Screen().LastDeadline().has_value()) << "the loop sleeps until the next pass";
  EXPECT_FALSE(TView::CommandEnabled(cmPlay));
  EXPECT_TRUE(TView::CommandEnabled(cmStop));

  clock.now = 125 * kMs;
  k.Run();
  EXPECT_EQ(k.Document().CurColumn, 2);
  EXPECT_EQ(sound.Only("on").back(), "@125.000 on 0 42 96");
  EXPECT_EQ(PlayedCells(), 1);
}

TEST_F(PlaybackCommandsTest, StopSilencesAtOnceAndGivesThePlayCommandsBack) {
  k.Screen().PushKey(kb::F5);
  k.Run();
  clock.now = 50 * kMs;
  k.Screen().PushKey(kb::F8);
  k.Run();
  EXPECT_FALSE(k.PlayState().Playing);
  EXPECT_EQ(std::vector<std::string>(sound.ops.end() - 3, sound.ops.end()),
            (std::vector<std::string>{"@50.000 alloff 0", "@50.000 alloff 1", "@50.000 release"}));
  EXPECT_EQ(PlayedCells(), 0);
  EXPECT_TRUE(TView::CommandEnabled(cmPlay));
  EXPECT_FALSE(TView::CommandEnabled(cmStop));
}

TEST_F(PlaybackCommandsTest, ACardThatDoesNotAnswerIsReportedEachTime) {
  sound.answers = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    k.Screen().PushKey(kb::F5);
    k.Screen().Pause();
    k.Screen().PushKey(kb::Enter);
    k.Run();
  }
  ASSERT_EQ(k.Screen().Shots().size(), 2u);
  for (const ScreenShot& shot : k.Screen().Shots()) {
    EXPECT_TRUE(shot.Shows("Sound card is not responding!"));
  }
  EXPECT_FALSE(k.PlayState().Playing);
  EXPECT_TRUE(TView::CommandEnabled(cmPlay));
  EXPECT_TRUE(sound.Only("on").empty());
}

TEST_F(PlaybackCommandsTest, PlaybackGoesOnWhileAMenuIsPulledDown) {
  k.Screen().PushKey(kb::F6);
  k.Run();
  clock.now = 125 * kMs;
  k.Screen().PushKey(kb::AltLetter('p'));
  k.Screen().Pause();
  k.Screen().PushKey(kb::Esc);  // back to the menu bar
  k.Screen().PushKey(kb::Esc);
  k.Run();
  EXPECT_EQ(sound.notes_under_modal, 1);
  EXPECT_TRUE(k.Screen().Shot(0).Shows("Play to the end of the grid")) << "the Play menu was open";
  EXPECT_EQ(k.Document().CurColumn, 2);
  EXPECT_TRUE(k.PlayState().Playing);
}

}  // namespace
}  // namespace kordex_test
