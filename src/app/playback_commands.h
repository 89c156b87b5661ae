// Starting and stopping playback from the Play menu, and the playback step
// that the application's Idle runs while a song plays.
#pragma once

class TTablatureView;

// Starts playing from the cursor (all tracks when PlayAllTracks is set).
// Does nothing while playing; without a configured sound card, or when the
// configured output does not answer, says so and leaves playback stopped.
void StartPlayback(TTablatureView& view);

// Plays the next column; called by Idle while Playing is set. Plays nothing
// until the sequencer exists.
void PlayStep(TTablatureView& view);

// Makes StopPlayback (document/model/playback_state.h) end playback: clears
// Playing and gives the Play commands back. Called once at start-up.
void InstallPlaybackStop();
