// The chord under the cursor: what the current track sounds at the cursor's
// column, named as lead sheets name chords ("Am7/G"). The status line shows
// it; Edit / Insert chord name writes it into the track's top text line.
#pragma once

#include <string>
#include <string_view>

#include "document/model/tab_document.h"

class TTablatureView;

// The chord the current track sounds at the cursor's column, or "" for none.
std::string ChordUnderCursor(const TabDocument& doc);

// Writes text into the top text line of track t from column on, one
// character a column (what would fall past the last column is dropped), and
// shows the line (BlankTop) when it was hidden. Sets Modified.
void WriteTopLineText(TabDocument& doc, int t, int column, std::string_view text);

// The handler of cmInsertChordName: the chord under the cursor into the
// current track's top text line at the cursor; the cursor stays. Nothing
// happens where no chord sounds.
void InsertChordNameCommand(TTablatureView& view);
