// The MIDI cards in the editor, with the real sound layer and module: a card
// that does not answer (no MIDI port, no JACK server; a soundfont that is not
// one) is reported each time F5 is pressed, the editor goes on, and nothing is
// written onto the terminal.
#include <gtest/gtest.h>

#include "app/config_file.h"
#include "document/model/playback_state.h"
#include "platform/key_codes.h"
#include "sound/midi_outputs.h"
#include "support/app/headless_app.h"
#include "support/sound/midi_test_tools.h"
#include "support/temp_dir.h"

namespace kordex_test {
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

class MidiCardsTest : public testing::TestWithParam<uint16_t> {
 protected:
  MidiCardsTest() {
    AttachMidiOutputs();
    k.View().CellAt(1, 1).Fret[5] = static_cast<uint8_t>(kFretBase + 3);
  }
  ~MidiCardsTest() override { SoundAttachMidiOutput(nullptr); }

  TempDir dir;
  const ScopedEnv server{"JACK_DEFAULT_SERVER", "kordex-test-none-" + std::to_string(getpid())};
  const ScopedEnv font{"KORDEX_SOUNDFONT", dir.Write("text.sf2", "no soundfont")};
  const ScopedEnv driver{"SDL_AUDIODRIVER", std::string("dummy")};
  HeadlessApp k;
};

TEST_P(MidiCardsTest, ACardThatDoesNotAnswerIsReportedEachF5Quietly) {
  if (access("/dev/snd/seq", R_OK | W_OK) == 0) GTEST_SKIP() << "this machine has ALSA MIDI";
  Config.SetCardKind(GetParam());
  StderrCapture stderr_text;
  for (int attempt = 0; attempt < 2; ++attempt) {
    k.Screen().PushKey(kb::F5);
    k.Screen().Pause();
    k.Screen().PushKey(kb::Enter);
    k.Run();
  }
  EXPECT_EQ(stderr_text.Text(), "");
  ASSERT_EQ(k.Screen().Shots().size(), 2u);
  for (const ScreenShot& shot : k.Screen().Shots()) {
    EXPECT_TRUE(shot.Shows("Sound card is not responding!"));
  }
  EXPECT_FALSE(Playing);
  EXPECT_EQ(SoundKind, sdNone);
}

INSTANTIATE_TEST_SUITE_P(Cards, MidiCardsTest, testing::Values(ckSbMidi, ckMpu401));

}  // namespace
}  // namespace kordex_test
