// Starting and stopping playback from the Play menu, and the playback step
// that the application's Idle runs while a song plays. The sequencer itself
// lives in sound/; this is where it meets the screen: messages, the Play and
// Stop commands, the view's redraw and the event loop's wake-up time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "document/model/playback_state.h"
#include "os/time_source.h"
#include "sound/column_follow.h"
#include "sound/editor_sound.h"
#include "sound/sequencer.h"
#include "sound/sound_operations.h"

struct TabDocument;

// Where a song plays on screen, as the view showing it lends itself to
// playback: how it follows the played column (sound::FollowInView on its
// first and last drawn columns) and its redraw.
struct PlaybackDisplay {
  sound::ColumnFollower follow;
  std::function<void()> redraw;
};

// The editor's playback: the sequencer with the sound operations and the
// clock it runs on, the song playback was started on with its display, and
// when the column the cursor moved to is heard.
class EditorPlayback {
 public:
  // Through the editor's own sound layer, on the open output's clock; the FM
  // kinds sound through the audio output, the MIDI kinds through the system
  // MIDI port or the GM synthesiser. state must outlive the object.
  explicit EditorPlayback(PlaybackState& state);
  // Through other operations on another clock (a test's recorder and virtual
  // clock); all three must outlive the object.
  EditorPlayback(PlaybackState& state, sound::SoundOperations& sound, sound::PlaybackClock& clock);
  EditorPlayback(const EditorPlayback&) = delete;
  EditorPlayback& operator=(const EditorPlayback&) = delete;

  sound::Sequencer& Sequencer() { return sequencer_; }
  // The editor's devices and layer; null when built on other operations.
  sound::EditorSound* Sound() { return editor_sound_.get(); }
  // The first step waits for the device opening on the sound's worker.
  bool WaitsForDevice() const { return device_opening_ && !sequencer_.SoundReady(); }

  // Starts playing document from the cursor (all tracks when PlayAllTracks
  // is set), shown on display. Does nothing while playing; without a
  // configured sound card says so.
  // With a loop (first column above 0) the loop's columns play over and
  // over from its first; the practice settings of the configuration (speed,
  // metronome, count-in, trainer, the end) apply either way.
  void StartPlayback(TabDocument& document, const PlaybackDisplay& display,
                     const sound::LoopRange& loop = {});

  // Plays what is due of document, redraws the display when the started column is heard,
  // and arms the event loop for the next pass, column or redraw; called by
  // Idle while Playing is set. Says "Sound card is not responding!" when the
  // output does not answer at the first step or stops answering later, with
  // the reason on the message's second line.
  void PlayStep(TabDocument& document);

  // Ends playback at once and gives the Play commands back; nothing happens
  // when nothing plays. The application's stop action.
  void Stop(TabDocument& document);

  // While playing: the speed and the metronome from the next column on.
  void SetSpeed(int percent);
  void SetMetronome(bool on);
  // The speed and loop pass while playing ("75% L3", at most 11 characters,
  // and "Loop 3 \xFA 75 % \xFA click"); both empty when nothing plays.
  struct StatusText {
    std::string brief;
    std::string full;
    bool operator==(const StatusText&) const = default;
  };
  StatusText PracticeStatus() const;
  // Settings changed while playing are written to the file once playback
  // has stopped, so that no file write holds up the song: noted here, taken
  // (true once) by the application's Idle.
  void DeferSettingsSave() { settings_save_deferred_ = true; }
  bool TakeDeferredSettingsSave() { return std::exchange(settings_save_deferred_, false); }

 private:
  void ArmNextStep(std::optional<sound::TimelineNs> due);
  // Before the first step: true once the configured card's device has been
  // opened on the sound's worker (it is started at the first look); until
  // then the loop looks again shortly, so F5 never holds up the screen.
  bool DeviceReady();
  // After the first step or a stop: closes a device opened ahead and not used.
  void DropUnusedDevice();

  PlaybackState& state_;
  std::unique_ptr<sound::EditorSound> editor_sound_;
  sound::SoundOperations& sound_;
  sound::Sequencer sequencer_;
  bool device_opening_ = false;  // a device was opened ahead for the first step
  bool settings_save_deferred_ = false;
  void Redraw();

  // The song playback was started on and its display, redrawn when it stops.
  TabDocument* document_ = nullptr;
  PlaybackDisplay display_;
  // When the column the cursor moved to is heard: the view shows it then.
  std::optional<platform::Clock::time_point> show_column_at_;  // on the loop's clock
};
