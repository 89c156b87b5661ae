// The whole command line of kordex, read without side effects: what to do
// (edit, print the usage or the version, or one of the batch commands that
// need no screen), the song to open, the screen and the fret style, and the
// batch commands' files and settings. An unusable command line comes back
// with its one-line error; main prints it and the usage hint.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/render_wav_command.h"
#include "files/text_export.h"
#include "screen/fret_style.h"

enum class CommandAction {
  kEdit,        // the editor, with FILE when one is given
  kHelp,        // the usage on standard output
  kVersion,     // "Kordex version 1.2"
  kExportText,  // --export-text SONG.KDX OUT.TAB [settings]
  kExportMidi,  // --export-midi SONG.KDX OUT.MID
  kImportText,  // --import-text IN.TXT OUT.KDX
  kRenderWav,   // --render-wav SONG.KDX OUT.WAV [--card adlib|sbpro|gm]
  kError,       // error holds the reason
};

struct CommandLine {
  CommandAction action = CommandAction::kEdit;
  std::string error;  // one line, for kError

  // The editor's start.
  std::string file;  // the song to open, or empty
  bool want_window = false;
  bool want_terminal = false;
  std::optional<platform::FretStyle> frets;  // --frets, else the environment's

  // The batch commands: the file read and the file written ("-" is standard
  // output for the exports).
  std::string input;
  std::string output;
  // --export-text: the settings dialog's record (its defaults for a file) and
  // the track that is current for "current track only" (1..4, 0 for all).
  files::TExportSettings text_settings = files::DefaultExportSettings(false);
  int track = 0;
  // --render-wav.
  sound::RenderCard card = sound::RenderCard::kSbPro;
};

// Reads the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help: the usage lines, then every option on a line of its own.
std::string_view UsageText();
// The line written under an error: where to find the usage.
inline constexpr std::string_view kUsageHint = "Try 'kordex --help' for the options.";
// What --version prints.
inline constexpr std::string_view kVersionText = "Kordex version 1.2";

// The exit codes of every command: done, failed (the reason on standard
// error), a command line that cannot be followed.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
