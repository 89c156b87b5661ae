// Starting and stopping playback from the Play menu, and the playback step
// that the application's Idle runs while a song plays. The sequencer itself
// lives in sound/; this is where it meets the screen: messages, the Play and
// Stop commands, the view's redraw and the event loop's wake-up time.
#pragma once

#include <optional>

#include "document/model/playback_state.h"
#include "os/time_source.h"
#include "sound/fm_stream_output.h"
#include "sound/sequencer.h"
#include "sound/sound_operations.h"

class TTablatureView;

// The application's playback: the sequencer with the sound operations and
// the clock it runs on, the view playback was started from and when the
// column the cursor moved to is heard.
class PlaybackSession {
 public:
  // Through the sound layer, on the open output's clock; the FM kinds sound
  // through the audio output, the MIDI kinds through the system MIDI port or
  // the GM synthesiser (all attached to the layer while the session lives).
  // state must outlive the session.
  explicit PlaybackSession(PlaybackState& state);
  ~PlaybackSession();
  // Through other operations on another clock (a test's recorder and virtual
  // clock); all three must outlive the session.
  PlaybackSession(PlaybackState& state, sound::SoundOperations& sound, sound::PlaybackClock& clock);
  PlaybackSession(const PlaybackSession&) = delete;
  PlaybackSession& operator=(const PlaybackSession&) = delete;

  sound::Sequencer& Sequencer() { return sequencer_; }
  // The FM kinds' device (benchmarks watch its writes and stream).
  sound::FmStreamOutput& FmOutput() { return fm_output_; }

  // Starts playing from the cursor (all tracks when PlayAllTracks is set).
  // Does nothing while playing; without a configured sound card says so.
  void StartPlayback(TTablatureView& view);

  // Plays what is due, redraws the view when the started column is heard,
  // and arms the event loop for the next pass, column or redraw; called by
  // Idle while Playing is set. Says "Sound card is not responding!" when the
  // output does not answer at the first step or stops answering later.
  void PlayStep(TTablatureView& view);

  // Ends playback at once and gives the Play commands back; nothing happens
  // when nothing plays. The application's stop action.
  void Stop(TabDocument& document);

 private:
  void ArmNextStep(std::optional<sound::TimelineNs> due);

  PlaybackState& state_;
  sound::FmStreamOutput fm_output_;
  bool attached_ = false;
  sound::SoundLayerOperations layer_operations_;
  sound::SoundLayerClock layer_clock_;
  sound::Sequencer sequencer_;
  // The view playback was started from, redrawn when it stops.
  TTablatureView* view_ = nullptr;
  // When the column the cursor moved to is heard: the view shows it then.
  std::optional<platform::Clock::time_point> show_column_at_;  // on the loop's clock
};
