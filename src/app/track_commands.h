// The Track and Play menu commands that the application carries out itself:
// adding and deleting tracks, the track volume and the song tempo. Each one
// talks to the user through message boxes and the one-number dialog.
#pragma once

struct TabDocument;
class TTablatureView;

// Appends a track, or says why not ("You can't have more than 4 tracks!").
void AddTrackCommand(TTablatureView& view);

// Asks, then deletes the current track; later tracks move down.
void DeleteTrackCommand(TTablatureView& view);

// Asks for the current track's volume (0..127) in "Track n - Volume".
void TrackVolumeCommand(TabDocument& doc);

// Asks for the song tempo (30..250).
void SongTempoCommand(TabDocument& doc);
