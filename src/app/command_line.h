// The whole command line of kordex, read without side effects: what to do
// (edit, print the usage or the version, or one of the batch commands that
// need no screen), the song to open, the screen and the fret style, and the
// batch commands' files and settings. An unusable command line comes back
// with its one-line error; main prints it and the usage hint.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/render_wav_command.h"
#include "app/screen_choice.h"
#include "files/text_export.h"
#include "screen/fret_style.h"

enum class CommandAction {
  kEdit,            // the editor, with FILE when one is given
  kHelp,            // the usage on standard output
  kVersion,         // "Kordex version 1.2"
  kExportText,      // --export-text SONG.KDX OUT.TAB [settings]
  kExportMidi,      // --export-midi SONG.KDX OUT.MID
  kExportMusicXml,  // --export-musicxml SONG.KDX OUT.musicxml (or .mxl)
  kImportText,      // --import-text IN.TXT OUT.KDX
  kImport,          // --import IN OUT.KDX [--tracks LIST]: a Guitar Pro file or a text tab
  kRenderWav,       // --render-wav SONG.KDX OUT.WAV [--card adlib|sbpro|gm] [practice]
  kTranspose,       // --transpose N SONG.KDX OUT.KDX [--playable]
  kError,           // error holds the reason
};

struct CommandLine {
  CommandAction action = CommandAction::kEdit;
  std::string error;  // one line, for kError

  // The editor's start.
  std::string file;  // the song to open, or empty
  bool want_window = false;
  bool want_terminal = false;
  std::optional<platform::FretStyle> frets;  // --frets, else the environment's
  std::optional<ScreenLayout> screen;        // --screen, else the environment's

  // The batch commands: the file read and the file written ("-" is standard
  // output for the exports).
  std::string input;
  std::string output;
  // --export-text: the settings dialog's record (its defaults for a file) and
  // the track that is current for "current track only" (1..4, 0 for all).
  files::TExportSettings text_settings = files::DefaultExportSettings(false);
  int track = 0;
  // --import: the file's tracks to take (numbered as the file counts them);
  // empty for the first four that can be taken.
  std::vector<int> import_tracks;
  // --render-wav: the card, and the speed, clicks, loop and trainer.
  sound::RenderCard card = sound::RenderCard::kSbPro;
  sound::PracticeOptions practice;
  int loop_from_bar = 0;
  int loop_to_bar = 0;
  bool passes_given = false;
  // --transpose: the semitones (-12..+12) and whether each column is
  // fingered afresh (--playable) rather than each note kept on its string.
  int transpose = 0;
  bool playable = false;
};

// Reads the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What an option of the command line is.
enum class OptionKind {
  kInfo,     // --help, --version: print and exit, whatever else is given
  kCommand,  // a batch command; its value names the two files it takes,
             // after the number it takes first when it has a range
  kSetting,  // belongs to one command (the editor's or a batch command's)
};

// One option, written once: the parser, the usage, the README's command-line
// section and the manual page are all made from the table of these
// (command_line_options.cpp).
struct CommandOption {
  std::string_view name;   // "--width"
  std::string_view value;  // "N"; "[LINES]" when it may be left out; "" for none
  std::string help;        // the usage's few words
  std::string detail;      // the README's and the manual's sentences; `code` marks literals
  OptionKind kind = OptionKind::kSetting;
  // kInfo: kHelp or kVersion; kCommand: the command it starts; kSetting: the
  // command it belongs to.
  CommandAction command = CommandAction::kEdit;
  // A number value must lie in low..high (when low < high).
  int low = 0;
  int high = 0;
  // Stores a setting's value, or a command's number, (its text, and the
  // number when it has one) into line; returns the error when the text is
  // not one it takes.
  std::string (*apply)(CommandLine& line, std::string_view text, int number) = nullptr;
  bool hidden = false;               // taken, but shown in no usage or manual
  std::string_view short_name = {};  // "-h"; "" for none
  // A value the option takes, where its value's name is no value itself
  // ("2-3" for FROM-TO); "" when the name's first choice is one.
  std::string_view example = {};
};

// Every option, in the order the usage lists them.
std::span<const CommandOption> CommandOptions();
// The option named name ("--width"), or null.
const CommandOption* FindCommandOption(std::string_view name);

// The forms of the command: "kordex [--window] ... [FILE]", one line per
// form, long ones wrapped to 80 columns under their first option.
std::vector<std::string> SynopsisLines();

// The text of --help: the usage lines, then every option on a line of its own.
std::string_view UsageText();

// The README's command-line section in Markdown (the forms and a table of the
// options) and the manual page's SYNOPSIS and OPTIONS text in roff
// (command_line_manual.cpp), from the same table.
std::string CommandLineMarkdown();
std::string CommandLineManSynopsis();
std::string CommandLineManOptions();
// The line written under an error: where to find the usage.
inline constexpr std::string_view kUsageHint = "Try 'kordex --help' for the options.";
// What --version prints.
inline constexpr std::string_view kVersionText = "Kordex version 1.2";

// The exit codes of every command: done, failed (the reason on standard
// error), a command line that cannot be followed.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
