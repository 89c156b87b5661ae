// The command line's batch commands, which need no screen and touch no
// configuration:
//
//   kordex --export-text SONG.KDX OUT.TAB [--width N] [--no-break-at-bar]
//                        [--page-breaks [LINES]] [--track N]
//   kordex --export-midi SONG.KDX OUT.MID
//   kordex --export-musicxml SONG.KDX OUT.musicxml   (OUT.mxl compressed)
//   kordex --import-text IN.TXT OUT.KDX
//   kordex --render-wav SONG.KDX OUT.WAV [--card adlib|sbpro|gm]
//   kordex --transpose N SONG.KDX OUT.KDX [--playable]
//
// The song is read and the file written by the same code as the editor's
// Open, Export, Export MIDI, Export MusicXML, Transpose and Save, so the bytes are
// the editor's. An
// output file is only ever replaced whole; "-" as OUT of an export writes
// to standard output. Failures print the editor's message on standard error.
// SIGTERM, SIGINT and SIGHUP stop a command without leaving a temporary file
// (platform/batch_signals.h) and end it with 128 + the signal.
#pragma once

#include <iosfwd>

#include "app/command_line.h"

// Runs the batch command of line (its action is one of the five); returns
// the exit status: kExitDone, or kExitFailed with the reason on err.
// Notices (tracks left out, a tab cut to fit) also go to err. A signal that
// asked to stop gives 128 + it, with a line on err.
int RunBatchCommand(const CommandLine& line, std::ostream& out, std::ostream& err);
