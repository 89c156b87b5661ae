// Playback through the real sound layer and audio output: with SDL's disk
// driver a two-track song plays with the played column in its colours, the
// view scrolls along, F8 stops at once and the stream file holds the notes;
// without any driver F5 reports the card each time it is pressed, with the
// reason; a WAV render and the editor's playback share nothing.
//
// The audio device runs in real time, so these tests run the editor's loop
// for a second or so of the wall clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "app/commands.h"
#include "app/config_file.h"
#include "app/playback_commands.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/tab_draw_image.h"
#include "document/tablature_view.h"
#include "screen/key_codes.h"
#include "sound/opl_port_model.h"
#include "sound/song_renderer.h"
#include "sound/sound_layer.h"
#include "support/app/headless_app.h"
#include "support/temp_dir.h"

namespace kordex_test {
namespace {

using Clock = std::chrono::steady_clock;

int PlayedCells(HeadlessApp& k) {
  int count = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      count += k.Screen().AttrAt(x, y) == tab_attr::kFretPlaying;
    }
  }
  return count;
}

// Runs the editor's loop for `how_long` of the wall clock, calling `each`
// after every turn.
template <typename Each>
void RunFor(HeadlessApp& k, std::chrono::milliseconds how_long, Each each) {
  const auto end = Clock::now() + how_long;
  while (Clock::now() < end) {
    k.App().RunUntilQueueEmpty();
    each();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(LivePlayback, TwoTracksPlayThroughTheDiskDriverAndStopAtOnce) {
  const std::string stream = testing::TempDir() + "live_playback_test.raw";
  std::remove(stream.c_str());
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv file("SDL_DISKAUDIOFILE", stream);
  for (const uint16_t card : {ckAdlib, ckSbPro}) {
    SCOPED_TRACE(card);
    HeadlessApp k;
    Config.SetCardKind(card);
    TTablatureView& view = k.View();
    EditorDocument& doc = k.Document();
    doc.Tempo = 250;
    doc.InitTrack(2, 4, false);
    doc.TrackCount = 2;
    for (int column = 1; column <= 200; ++column) {
      doc.CellAt(1, column).Fret[5] = static_cast<uint8_t>(kFretBase + column % 12);
      if (column % 2 == 0) doc.CellAt(2, column).Fret[0] = static_cast<uint8_t>(kFretBase + 5);
    }
    k.App().RunUntilQueueEmpty();
    ASSERT_GT(view.LastVisibleColumn, 20);
    // Start a few columns before the view has to scroll.
    doc.CurColumn = static_cast<int16_t>(view.LastVisibleColumn - 12);
    const int first_column = doc.CurColumn;
    const int left_before = doc.LeftColumn;

    k.Screen().PushKey(kb::F6);
    std::set<int> columns;
    int played_shown = 0;
    RunFor(k, std::chrono::milliseconds(900), [&] {
      columns.insert(doc.CurColumn);
      played_shown = std::max(played_shown, PlayedCells(k));
    });
    EXPECT_TRUE(k.PlayState().Playing);
    EXPECT_EQ(k.App().Playback().Sound()->Layer().SoundKind(), card == ckAdlib ? sdOPL2 : sdOPL3);
    EXPECT_GE(played_shown, 1) << "the played column shows in its colours";
    EXPECT_GT(columns.size(), 8u) << "columns of 60 ms went by";
    EXPECT_GT(doc.CurColumn, first_column + 8);
    EXPECT_GT(doc.LeftColumn, left_before) << "the view scrolls along";

    k.Screen().PushKey(kb::F8);
    k.App().RunUntilQueueEmpty();
    EXPECT_FALSE(k.PlayState().Playing);
    EXPECT_EQ(k.App().Playback().Sound()->Layer().SoundKind(), sdNone)
        << "the device is closed once playback stops";
    EXPECT_EQ(PlayedCells(k), 0);

    // Each open writes the stream file anew; it is complete once the device
    // has closed behind the stop.
    k.App().Playback().Sound()->Worker().WaitUntilIdle();
    std::ifstream in(stream, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string raw = bytes.str();
    ASSERT_GT(raw.size(), 24'000u * 4);
    const auto* samples = reinterpret_cast<const int16_t*>(raw.data());
    size_t loud = 0;
    for (size_t i = 0; i < raw.size() / 2; ++i) loud += std::abs(samples[i]) > 500;
    EXPECT_GT(loud, raw.size() / 2 / 10) << "the stream holds the notes";
  }
  std::remove(stream.c_str());
}

TEST(LivePlayback, WithoutAnAudioDeviceF5SaysSoEachTime) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  HeadlessApp k;
  Config.SetCardKind(ckAdlib);
  for (int attempt = 0; attempt < 2; ++attempt) {
    k.Screen().PushKey(kb::F5);
    k.Screen().Pause();
    k.Screen().PushKey(kb::Enter);
    k.Run();
  }
  ASSERT_EQ(k.Screen().Shots().size(), 2u);
  for (const ScreenShot& shot : k.Screen().Shots()) {
    EXPECT_EQ(ShotsShowing({shot}, "Sound card is not responding!"), 1);
    EXPECT_EQ(ShotsShowing({shot}, "No audio device:"), 1) << "the reason, on the second line";
  }
  EXPECT_FALSE(k.PlayState().Playing);
  EXPECT_EQ(k.App().Playback().Sound()->Layer().SoundKind(), sdNone);
}

// An FM device whose chip answers and whose stream can be made to fail.
class FailingFmOutput : public SoundOutput {
 public:
  platform::UserMessage Open(uint8_t, uint16_t port) override {
    chip_.emplace(nullptr, port);
    return {};
  }
  void Close() override { chip_.reset(); }
  OplPortIo* FmPorts() override { return chip_ ? &*chip_ : nullptr; }
  bool Failed() override { return failed; }
  bool failed = false;

 private:
  std::optional<OplPortModel> chip_;
};

TEST(LivePlayback, ADeviceThatStopsAnsweringStopsPlaybackWithTheMessage) {
  HeadlessApp k;
  FailingFmOutput device;
  SoundLayer layer(&device, nullptr);
  sound::SoundLayerClock clock(layer);
  k.App().SetPlayback(std::make_unique<EditorPlayback>(k.PlayState(), layer, clock));
  Config.SetCardKind(ckSbPro);
  for (int column = 1; column <= 8; ++column) {
    k.Document().CellAt(1, column).Fret[5] = static_cast<uint8_t>(kFretBase + column);
  }
  k.Screen().PushKey(kb::F6);
  k.Run();
  ASSERT_TRUE(k.PlayState().Playing);
  device.failed = true;
  k.Screen().Pause();
  k.Screen().PushKey(kb::Enter);
  RunFor(k, std::chrono::milliseconds(200), [] {});
  EXPECT_FALSE(k.PlayState().Playing);
  ASSERT_GE(k.Screen().Shots().size(), 1u);
  EXPECT_TRUE(k.Screen().Shots().back().Shows("Sound card is not responding!"));
  EXPECT_EQ(layer.SoundKind(), sdNone);
  EXPECT_TRUE(TView::CommandEnabled(cmPlay)) << "the editor carries on";
  k.App().SetPlayback(std::make_unique<EditorPlayback>(k.PlayState()));
}

// A strummed line over 24 columns of track 1.
void WriteSong(TabDocument& doc) {
  for (int column = 1; column <= 24; ++column) {
    doc.CellAt(1, column).Fret[5 - column % 6] = static_cast<uint8_t>(kFretBase + column % 12);
  }
}

// The register writes of an FM render of the song, each with its frame, and
// its samples, as the WAV writer gets them.
struct Rendered {
  std::vector<std::array<int64_t, 3>> writes;
  std::vector<int16_t> samples;
  bool operator==(const Rendered&) const = default;
};

Rendered RenderedSong() {
  TabDocument doc;
  InitFreshDocument(doc);
  WriteSong(doc);
  Rendered rendered;
  const sound::RenderResult result = sound::RenderSong(
      doc, sound::RenderCard::kAdlib,
      [&](const int16_t* data, size_t frames) {
        rendered.samples.insert(rendered.samples.end(), data, data + 2 * frames);
        return true;
      },
      {}, {},
      [&](int64_t frame, uint16_t reg, uint8_t value) {
        rendered.writes.push_back({frame, reg, value});
      });
  EXPECT_TRUE(result.rendered) << result.error;
  return rendered;
}

// The render and the editor each have a sound layer of their own: one after
// the other in one process, with no reset between them, each plays as if
// alone (the render's chip voices do not carry over into the editor's, nor
// back), and the render moves nothing the editor's playback holds.
TEST(LivePlayback, AWavRenderAndTheEditorsPlaybackRunOneAfterTheOther) {
  const std::string stream = testing::TempDir() + "live_playback_render_test.raw";
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv file("SDL_DISKAUDIOFILE", stream);
  HeadlessApp k;
  Config.SetCardKind(ckAdlib);
  TabDocument& doc = k.Document();
  WriteSong(doc);
  const Rendered first = RenderedSong();
  ASSERT_FALSE(first.writes.empty());

  k.App().RunUntilQueueEmpty();
  k.Screen().PushKey(kb::F6);
  RunFor(k, std::chrono::milliseconds(400), [] {});
  const SoundLayer& editor = k.App().Playback().Sound()->Layer();
  EXPECT_TRUE(k.PlayState().Playing);
  EXPECT_EQ(editor.SoundKind(), sdOPL2);
  EXPECT_GT(editor.Fm().AllocStamp(), 0) << "the editor's chip took voices";

  // A render in the middle of the editor's playback, then the playback on.
  EXPECT_TRUE(RenderedSong() == first) << "the editor's voices do not reach the render";
  EXPECT_TRUE(k.PlayState().Playing);
  EXPECT_EQ(editor.SoundKind(), sdOPL2);
  const int column = doc.CurColumn;
  RunFor(k, std::chrono::milliseconds(300), [] {});
  EXPECT_GT(doc.CurColumn, column) << "the editor's playback went on";
  k.Screen().PushKey(kb::F8);
  k.App().RunUntilQueueEmpty();
  EXPECT_FALSE(k.PlayState().Playing);
  EXPECT_EQ(editor.SoundKind(), sdNone);

  EXPECT_TRUE(RenderedSong() == first) << "nor those the editor left behind";
  std::remove(stream.c_str());
}

}  // namespace
}  // namespace kordex_test
