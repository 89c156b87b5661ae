// Starting and stopping playback from the Play menu, and the playback step
// that the application's Idle runs while a song plays. The sequencer itself
// lives in sound/; this is where it meets the screen: messages, the Play and
// Stop commands, the view's redraw and the event loop's wake-up time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "document/model/playback_state.h"
#include "os/time_source.h"
#include "sound/fm_stream_output.h"
#include "sound/sequencer.h"
#include "sound/sound_operations.h"

struct TabDocument;

// Where a song plays on screen, as the view showing it lends itself to
// playback: the last column it drew (the sequencer moves it along with the
// played column between drawings) and its redraw.
struct PlaybackDisplay {
  uint16_t* last_visible_column = nullptr;
  std::function<void()> redraw;
};

// The application's playback: the sequencer with the sound operations and
// the clock it runs on, the song playback was started on with its display,
// and when the column the cursor moved to is heard.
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

  // Starts playing document from the cursor (all tracks when PlayAllTracks
  // is set), shown on display. Does nothing while playing; without a
  // configured sound card says so.
  void StartPlayback(TabDocument& document, const PlaybackDisplay& display);

  // Plays what is due of document, redraws the display when the started column is heard,
  // and arms the event loop for the next pass, column or redraw; called by
  // Idle while Playing is set. Says "Sound card is not responding!" when the
  // output does not answer at the first step or stops answering later.
  void PlayStep(TabDocument& document);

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
  void Redraw();

  // The song playback was started on and its display, redrawn when it stops.
  TabDocument* document_ = nullptr;
  PlaybackDisplay display_;
  uint16_t no_display_column_ = 0;  // stands in when the display lends none
  // When the column the cursor moved to is heard: the view shows it then.
  std::optional<platform::Clock::time_point> show_column_at_;  // on the loop's clock
};
