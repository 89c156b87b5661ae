// The export commands of the File menu: the song as text tablature to a .TAB
// file or to the printer, as a Standard MIDI File and as MusicXML. They only read the
// document; FileName, the title and Modified stay as they are.
#pragma once

struct EditorDocument;
class TTablatureApp;

// Asks for the export settings, then (unless ToPrinter) for the .TAB file
// (named after the document's file), and writes the document's text to the
// file or pipes it to the printer, with app's progress box. Failures are
// shown in a message box.
void ExportText(TTablatureApp& app, const EditorDocument& document, bool ToPrinter);

// Asks for the .MID file and writes the document's song into it. Failures
// are shown in a message box.
void ExportMidi(TTablatureApp& app, const EditorDocument& document);

// Asks for the MusicXML file (SONG.musicxml proposed) and writes the song into
// it, compressed when the name ends in .mxl. Failures are shown in a message
// box.
void ExportMusicXml(TTablatureApp& app, const EditorDocument& document);
