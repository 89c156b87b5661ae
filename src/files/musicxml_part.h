// One track of the song as a MusicXML <part>: its measures, the notes and
// rests of its one voice, the effects on them and the signs between them.
// The rules are those told in musicxml_export.h.
#pragma once

#include <string>
#include <vector>

#include "files/musicxml_text.h"

struct TabDocument;

namespace files::musicxml {

// A bar of the score: columns first..last.
struct ScoreBar {
  int first;
  int last;
};

// The bars the score is written in: from column 1 to the song's end column
// (the first bar end at or after its last used column), split at every bar
// end; the last bar may end without one.
std::vector<ScoreBar> ScoreBars(const TabDocument& doc);

// A MIDI note as <pitch> (sharps for the black keys; notes below C0 are
// written as the C0 octave's, an octave MusicXML has).
void WritePitch(XmlText& out, int note);

// The <part id="P<t>"> of track t, its measures numbered from 1. capo_fret
// (0..12) raises the open strings.
void WritePart(const TabDocument& doc, int t, int capo_fret, const std::vector<ScoreBar>& bars,
               XmlText& out);

}  // namespace files::musicxml
