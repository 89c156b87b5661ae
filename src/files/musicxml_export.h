// The song as a MusicXML 4.0 score (partwise): one part a track on a TAB
// staff with its strings, tuning and capo; every note with its pitch, string
// and fret; durations from the grid (a column is a sixteenth, divisions 4 to
// the quarter), one voice a track; the note effects, bar lines, repeats,
// staff breaks, tempo, volume and instrument changes, the title, author,
// comments and the text lines. Written plain (.musicxml) or in the zip
// container (.mxl).
//
// How the grid becomes notes. A column that strikes or stops anything ends
// what the track sounds. Its struck strings (frets, muted strings, and the
// "b" and "r" cells, which are written as notes too) are one chord, sounding
// until the track's next such column or the end of the song; where that lies
// beyond a bar line, or beyond a column that holds a track effect or the
// start of a text, the chord is tied on. A stop string alone, and columns
// with nothing sounding, are rests. Lengths no single note value has are tied
// notes (rests) of the largest values that fit.
//
// The effects: hammer-on and pull-off as <hammer-on>/<pull-off> stopping on
// the note and starting on the note before it on the same string (when there
// is one); a slide as <slide> from the note before when the pitches go the
// slide's way, else as a slide into the note from below (<scoop>, slide up)
// or above (<plop>, slide down); "^" (bend up) as a <bend> of a whole tone;
// a "b" cell as a <bend shape="curved"> of the semitones from the note
// before on its string (a whole tone when there is none), an "r" cell as a
// <bend> with <release/> down from it: so "b" and "r" are told from a struck
// bend; whammy bar as a <bend> with <with-bar>; vibrato as a <wavy-line>;
// harmonic, tap and tremolo as their elements; slap as <other-technical>
// "slap"; soft as a notehead in parentheses; a muted string as an x notehead
// on the open string. Any other effect code goes out as <other-technical>
// holding its character. Strokes and a track's muted-string instrument have
// no MusicXML form and are left out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/model/tab_cell.h"
#include "files/output_sink.h"

struct TabDocument;

namespace files {

// Divisions of a quarter note: a column is a sixteenth.
constexpr int kMusicXmlDivisions = 4;

// The whole score as MusicXML text (UTF-8). A track's capo is its <capo>,
// which raises the open strings of <staff-tuning>, so frets count from the
// capo as Kordex's frets do.
std::string RenderMusicXml(const TabDocument& doc);

// Whether path names a compressed MusicXML file: it ends in ".mxl" in any case.
bool IsCompressedMusicXmlName(std::string_view path);

// The file's bytes: the text itself, or when compressed the zip container
// (the "mimetype" entry stored first, META-INF/container.xml and the score
// deflated as score.musicxml).
std::vector<uint8_t> RenderMusicXmlFile(const TabDocument& doc, bool compressed);

// Writes the .musicxml (or, for a name ending in .mxl, the compressed) file at
// path through the safe replacement. Fails with "Error creating file: " + path.
ExportResult ExportMusicXmlFile(const TabDocument& doc, const std::string& path);

}  // namespace files
