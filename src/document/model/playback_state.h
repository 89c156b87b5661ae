// The playback flags the editor reads and the stop request it makes, held in
// one object that the application owns and hands to the view, the command
// handler and the sequencer. The sequencer (sound/sequencer.h) keeps the rest
// of the playback state; whoever runs playback sets the stop action, and
// until it does, stopping does nothing.
#pragma once

#include <functional>

struct TabDocument;

struct PlaybackState {
  // Playback is running; the view highlights the played column.
  bool Playing = false;
  // Set before a start request: true plays all tracks, false the current one.
  bool PlayAllTracks = false;
  // Ends playback, silencing the track that the document's CurTrack names.
  std::function<void(TabDocument& document)> StopAction;

  // Ends playback if something plays; does nothing otherwise.
  void StopPlayback(TabDocument& document) {
    if (StopAction) StopAction(document);
  }
};
