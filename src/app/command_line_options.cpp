// The table of the command line's options, and the usage written from it.
#include <charconv>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/guitar_pro_import.h"
#include "document/model/transpose.h"

namespace {

// Holds the option table and derives lookup, synopsis and usage from it. Each Take function is a
// table entry's callback: the command-line parser calls it with the value's text and its number (0
// when there is none), and it writes into the CommandLine and returns an empty string, or a
// one-line error that stops parsing. CommandOptions builds the table on first use and keeps it;
// FindCommandOption, SynopsisLines and UsageText all read it from there. A new setting therefore
// needs one callback and one table entry to be parsed and listed.
std::string Range(int low, int high) {
  return std::to_string(low) + " to " + std::to_string(high);
}

// The match is exact and case-sensitive, so "SBPRO" or an empty name gives no card. The names are
// repeated in the error of TakeCard and in the table's --card entry; a new card has to be added to
// all three.
std::optional<sound::RenderCard> CardNamed(std::string_view name) {
  if (name == "adlib") return sound::RenderCard::kAdlib;
  if (name == "sbpro") return sound::RenderCard::kSbPro;
  if (name == "gm") return sound::RenderCard::kGeneralMidi;
  return std::nullopt;
}

// The parse result is stored before it is tested. A bad style leaves frets empty, and the returned
// error then makes the whole command line an error, so the empty value isn't mistaken for an
// option that was left out.
std::string TakeFrets(CommandLine& line, std::string_view text, int) {
  line.frets = platform::ParseFretStyle(std::string(text));
  return line.frets ? "" : "--frets must be plain or circled: " + std::string(text);
}

// Only notes the wish. The clash with --terminal is checked by the parser after the last argument,
// so the order of the two options doesn't matter.
std::string TakeWindow(CommandLine& line, std::string_view, int) {
  line.want_window = true;
  return "";
}

std::string TakeTerminal(CommandLine& line, std::string_view, int) {
  line.want_terminal = true;
  return "";
}

// An absent layout means that --screen wasn't given, which is why the field is an optional and not
// a layout with a default.
std::string TakeScreen(CommandLine& line, std::string_view text, int) {
  line.screen = ParseScreenLayout(text);
  return line.screen ? "" : "--screen must be full or 80x25: " + std::string(text);
}

std::string TakeWidth(CommandLine& line, std::string_view, int width) {
  line.text_settings.LineWidth = width;
  return "";
}

// Clears one bit and keeps the other export options. The complement is computed as a wider
// integer, so the cast brings it back to the 16 bits of Options.
std::string TakeNoBreakAtBar(CommandLine& line, std::string_view, int) {
  line.text_settings.Options &= static_cast<uint16_t>(~files::eoBreakAtBar);
  return "";
}

// Without a count the page length is the default, whatever the settings held.
std::string TakePageBreaks(CommandLine& line, std::string_view text, int lines) {
  line.text_settings.Options |= files::eoPageBreaks;
  // The text is tested because lines is 0 when the count is left out: in "--page-breaks song.kdx"
  // the next word is no number, so the parser leaves it alone and the default length is stored
  // instead of 0.
  line.text_settings.PageLength = text.empty() ? files::kDefaultPageLength : lines;
  return "";
}

// Both fields change together: track says which track counts as current, and TrackChoice 1 limits
// the export to the current one. The number alone would not select the restricted export.
std::string TakeTrack(CommandLine& line, std::string_view, int track) {
  line.track = track;
  line.text_settings.TrackChoice = 1;
  return "";
}

std::string TakeTracks(CommandLine& line, std::string_view text, int) {
  line.import_tracks = ParseTrackList(std::string(text));
  // An empty list already means "the first four that can be taken", so a list that can't be read
  // has to be reported here; otherwise it would silently turn into that default.
  if (line.import_tracks.empty()) {
    return "--tracks must be one to four track numbers joined by commas: " + std::string(text);
  }
  return "";
}

std::string TakeCard(CommandLine& line, std::string_view text, int) {
  // The name is looked up into a local first, so an unknown card leaves the default in line.card
  // untouched.
  const std::optional<sound::RenderCard> card = CardNamed(text);
  if (!card) return "--card must be adlib, sbpro or gm: " + std::string(text);
  line.card = *card;
  return "";
}

std::string TakeSpeed(CommandLine& line, std::string_view, int percent) {
  line.practice.speed_percent = percent;
  return "";
}

std::string TakeMetronome(CommandLine& line, std::string_view, int) {
  line.practice.metronome = true;
  return "";
}

std::string TakeCountIn(CommandLine& line, std::string_view, int) {
  line.practice.count_in = true;
  return "";
}

// Whole numbers separated by one character: "3-5", "60,5,100".
std::vector<int> NumbersIn(std::string_view text, char separator) {
  // For "3-5" the first round reads 3 and drops the "-", the second reads 5 and finds the text
  // used up, giving {3, 5}. Any failure returns an empty list, never the numbers read so far, so
  // callers can detect it by the count.
  std::vector<int> numbers;
  while (true) {
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches a missing number and one too large for int. A trailing separator ends here too:
    // after "3-" the next round starts with empty text and finds no digits.
    if (error != std::errc() || stop == text.data()) return {};
    numbers.push_back(value);
    text.remove_prefix(static_cast<size_t>(stop - text.data()));
    if (text.empty()) return numbers;
    if (text.front() != separator) return {};
    // Just one separator is removed. from_chars accepts a minus sign, so "3--5" yields 3 and -5,
    // and it is up to the caller to refuse negative values.
    text.remove_prefix(1);
  }
}

std::string TakeLoop(CommandLine& line, std::string_view text, int) {
  const std::vector<int> bars = NumbersIn(text, '-');
  // The size test must come first, since it guards the indexing after it. "4-4" is accepted and
  // loops a single bar; "5-3" and "0-2" are refused. Whether the song has that many bars can't be
  // known here, as no song has been read.
  if (bars.size() != 2 || bars[0] < 1 || bars[1] < bars[0]) {
    return "--loop must be two bar numbers FROM-TO, FROM at most TO: " + std::string(text);
  }
  line.loop_from_bar = bars[0];
  line.loop_to_bar = bars[1];
  return "";
}

// The flag records that a count was given, which the number alone can't show when it equals the
// default.
std::string TakePasses(CommandLine& line, std::string_view, int passes) {
  line.practice.loop.passes = passes;
  line.passes_given = true;
  return "";
}

std::string TakeTrainer(CommandLine& line, std::string_view text, int) {
  const std::vector<int> values = NumbersIn(text, ',');
  // The limits come from the sound constants, but the error below spells them out as 25 to 200. If
  // the constants change, that text and the help texts must follow.
  const auto speed = [](int percent) {
    return percent >= sound::kMinSpeedPercent && percent <= sound::kMaxSpeedPercent;
  };
  // The count is checked before any element is read. "60,5,100" passes and is stored as start 60,
  // step 5 and target 100; "60,5" stops at the size test.
  if (values.size() != 3 || !speed(values[0]) || values[1] < 1 || values[1] > 50 ||
      !speed(values[2])) {
    return "--trainer must be START,STEP,TARGET, speeds 25 to 200 and a step of 1 to 50: " +
           std::string(text);
  }
  line.practice.trainer = {values[0], values[1], values[2]};
  return "";
}

// This number belongs to a command, not a setting. The parser takes it straight after the
// command's name, so the "-3" of "--transpose -3" is read as a value and not reported as an
// unknown option.
std::string TakeTranspose(CommandLine& line, std::string_view, int semitones) {
  line.transpose = semitones;
  return "";
}

std::string TakePlayable(CommandLine& line, std::string_view, int) {
  line.playable = true;
  return "";
}

// Entries are filled by position in the order of CommandOption's fields, and trailing fields left
// out keep their defaults. A range with low below high is what marks a value as a number. Help
// options and commands without a number have no callback, because the parser never calls one for
// them; a setting must have one. This function must not call CommandOptions, whose table is still
// being built while it runs.
std::vector<CommandOption> MakeOptions() {
  using enum OptionKind;
  using enum CommandAction;
  // The same constants serve as the limits in the --width entry, so the range shown to the user
  // and the one the parser enforces can't drift apart.
  const std::string width_range = Range(files::kMinLineWidth, files::kMaxLineWidth) + " (default " +
                                  std::to_string(files::kDefaultLineWidth) + ")";
  const std::string page_range = Range(files::kMinPageLength, files::kMaxPageLength) +
                                 " (default " + std::to_string(files::kDefaultPageLength) + ")";
  return {
      {"--help", "", "show this help and exit",
       "Prints the usage, every option on a line of its own, and exits (status 0).", kInfo, kHelp,
       0, 0, nullptr, false, "-h"},
      {"--version", "", "show the version and exit",
       "Prints \"" + std::string(kVersionText) + "\" and exits (status 0).", kInfo, kVersion, 0, 0,
       nullptr, false, "-v"},
      {"--frets", "plain|circled", "how the terminal draws frets 10 to 24",
       "How the terminal draws frets 10 to 24: `circled` uses the circled numbers of Unicode, "
       "`plain` the units digit in reverse video (10 to 19) or in a colour of its own (20 to "
       "24). The same as `KORDEX_FRETS`.",
       kSetting, kEdit, 0, 0, TakeFrets},
      {"--window", "", "edit in a window",
       "Edits in a desktop window drawn as a colour VGA text screen with the program's own font.",
       kSetting, kEdit, 0, 0, TakeWindow},
      {"--terminal", "", "edit in this terminal",
       "Edits in the terminal, even when standard input is not one. Without either option the "
       "terminal is used when Kordex is started from one, and a window otherwise when a display "
       "is named.",
       kSetting, kEdit, 0, 0, TakeTerminal},
      {"--screen", "full|80x25", "the whole terminal (default) or the 80 x 25 screen",
       "How much of the terminal the editor takes: `full` (the default) lays the screen out "
       "over the whole terminal, from 80 x 24 on, and follows it when it is resized; `80x25` "
       "keeps the classic 80 x 25 screen, centred in a larger terminal. The same as "
       "`KORDEX_SCREEN`. A window is always 80 x 25.",
       kSetting, kEdit, 0, 0, TakeScreen},
      {"--export-text", "SONG.KDX OUT.TAB", "write the song as text tab",
       "Writes the song as text tab, byte for byte as the editor's Export with the same "
       "settings: the settings dialog's defaults unless the options below change them.",
       kCommand, kExportText},
      {"--width", "N", "text tab line width, " + width_range,
       "Line width of the text tab, " + width_range + ".", kSetting, kExportText,
       files::kMinLineWidth, files::kMaxLineWidth, TakeWidth},
      {"--no-break-at-bar", "", "do not break text tab lines at bar lines",
       "Lines break at the width, not at the bar line before it (\"Break lines at bar\" off).",
       kSetting, kExportText, 0, 0, TakeNoBreakAtBar},
      {"--page-breaks", "[LINES]", "a page break every LINES lines, " + page_range,
       "A page break every LINES lines, " + page_range + ".", kSetting, kExportText,
       files::kMinPageLength, files::kMaxPageLength, TakePageBreaks},
      {"--track", "N", "write track N only",
       "Writes track N only (\"current track only\" with track N current).", kSetting, kExportText,
       1, MaxTracks, TakeTrack},
      {"--export-midi", "SONG.KDX OUT.MID", "write the song as a Standard MIDI File",
       "Writes the song as a Standard MIDI File, as the editor's Export MIDI.", kCommand,
       kExportMidi},
      {"--export-musicxml", "SONG.KDX OUT.musicxml", "write the song as MusicXML",
       "Writes the song as a MusicXML score, as the editor's Export MusicXML: one part a track "
       "on a tablature staff; a name ending in `.mxl` writes the compressed file.",
       kCommand, kExportMusicXml},
      {"--import-text", "IN.TXT OUT.KDX", "import a text tab and save it as a song",
       "Imports a text tab and saves it as the song OUT.KDX.", kCommand, kImportText},
      {"--import", "IN OUT.KDX", "import a Guitar Pro 3-5 file or a text tab as a song",
       "Imports a Guitar Pro 3, 4 or 5 file (.gp3, .gp4, .gp5) or a text tab and saves it as "
       "the song OUT.KDX.",
       kCommand, kImport},
      {"--tracks", "LIST", "the file's tracks to import, as 1,3,5 (up to four)",
       "The Guitar Pro file's tracks to import, numbered as the file counts them and joined by "
       "commas (`1,3,5`, up to four); without it the first four tracks Kordex can hold. Unlike "
       "`--track N` of `--export-text`, which writes one track of a song, it chooses the tracks "
       "a song is made of.",
       kSetting, kImport, 0, 0, TakeTracks},
      {kRenderWavOption, "SONG.KDX OUT.WAV", "play the song into a WAV file",
       "Plays the whole song on the FM chip (or the General MIDI synthesiser) into a 48,000 Hz "
       "16-bit stereo WAV file, as fast as the computer allows.",
       kCommand, kRenderWav},
      {"--card", "adlib|sbpro|gm", "the sound card --render-wav plays (default sbpro)",
       "The card `--render-wav` plays: the OPL2 of the Adlib (`adlib`), the OPL3 of the SB "
       "Pro/16 (`sbpro`, the default) or the built-in General MIDI synthesiser (`gm`).",
       kSetting, kRenderWav, 0, 0, TakeCard},
      {"--speed", "PERCENT", "--render-wav's speed, 25 to 200 (default 100)",
       "Plays at PERCENT of the song's tempo, 25 to 200, every tempo change scaled alike; "
       "the pitch stays.",
       kSetting, kRenderWav, sound::kMinSpeedPercent, sound::kMaxSpeedPercent, TakeSpeed},
      {"--metronome", "", "a click on every beat, the bar's first accented",
       "Adds the metronome: a click on every beat (four columns), the first beat of each bar "
       "accented.",
       kSetting, kRenderWav, 0, 0, TakeMetronome},
      {"--count-in", "", "one bar of clicks before the first note",
       "Plays one bar of clicks, as long as the bar the playback starts in, before the first "
       "note.",
       kSetting, kRenderWav, 0, 0, TakeCountIn},
      {"--loop",
       "FROM-TO",
       "play bars FROM to TO over and over",
       "Plays bars FROM to TO (counted as the Bar indicator counts them) over and over, the "
       "repeat signs inside as usual: 4 passes unless `--passes` says.",
       kSetting,
       kRenderWav,
       0,
       0,
       TakeLoop,
       false,
       {},
       "2-3"},
      {"--passes", "N", "the loop's passes, 1 to 1000 (default 4)",
       "How many passes `--loop` renders, 1 to 1000, those of `--trainer` included.", kSetting,
       kRenderWav, 1, 1000, TakePasses},
      {"--trainer",
       "START,STEP,TARGET",
       "each loop pass STEP % faster",
       "The speed trainer: the loop's first pass at START %, each later one STEP % faster, up "
       "to TARGET % (for example `60,5,100`).",
       kSetting,
       kRenderWav,
       0,
       0,
       TakeTrainer,
       false,
       {},
       "60,5,100"},
      {"--transpose", "N SONG.KDX OUT.KDX", "transpose the song by N semitones, -12 to 12",
       "Transposes every track of the song by N semitones (-12 to 12) and saves it as OUT.KDX, "
       "as the editor's Transpose over the whole song: each fret moves by N, and a note that "
       "would leave frets 0 to 24 goes to the nearest string where it fits. The notes that "
       "changed string or could not be placed are counted on standard error.",
       kCommand, kTranspose, -kTransposeLimit, kTransposeLimit, TakeTranspose},
      {"--playable", "", "transpose keeping each chord playable",
       "Fingers every column afresh near the position the passage already holds, each note on "
       "the string that keeps the chord's span smallest (\"Keep it playable\").",
       kSetting, kTranspose, 0, 0, TakePlayable},
  };
}

constexpr size_t kUsageWidth = 80;
// Help words start after 26 characters, which leaves 54 of the 80 columns for them.
constexpr size_t kHelpColumn = 26;
// The forms stand after "Usage: " in the usage.
constexpr size_t kSynopsisWidth = kUsageWidth - 7;

// Words appended to line, wrapped at width; continuation lines start with
// indent.
void AppendWrapped(std::vector<std::string>& lines, std::string_view words, size_t indent) {
  while (!words.empty()) {
    const size_t space = words.find(' ');
    const std::string_view word = words.substr(0, space);
    // The last word needs its own case: npos + 1 wraps round to 0, so substr would return the
    // whole text again and the loop would never end.
    words = space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
    std::string& line = lines.back();
    // A break needs text beyond the indent, so a word too long for any line is kept whole and
    // sticks out instead of leaving blank lines. With 75 characters on the line, a word of 4 just
    // fits (75 + 1 + 4 = 80) and one of 5 moves down.
    if (line.size() > indent && line.size() + 1 + word.size() > kUsageWidth) {
      lines.push_back(std::string(indent, ' ') + std::string(word));
    } else {
      // A line padded to the help column already ends in a space; adding another would push its
      // first word out of line.
      if (!line.empty() && line.back() != ' ') line += ' ';
      line += word;
    }
  }
}

// One option of a form ("[--width N]"), kept whole on a line.
void AppendUnbroken(std::vector<std::string>& lines, const std::string& unit, size_t indent) {
  std::string& line = lines.back();
  // The limit is 73, not 80, because MakeUsage later puts seven characters before each of these
  // lines. The spaces inside a unit are never break points, so an option isn't parted from its
  // value.
  if (line.size() > indent && line.size() + 1 + unit.size() > kSynopsisWidth) {
    lines.push_back(std::string(indent, ' ') + unit);
  } else {
    if (!line.empty() && line.back() != ' ') line += ' ';
    line += unit;
  }
}

// Gives "-h, --help" or "--width N". The synopsis and the option list both use it, so a change
// here alters line lengths in both.
std::string NameAndValue(const CommandOption& option) {
  std::string text;
  if (!option.short_name.empty()) text = std::string(option.short_name) + ", ";
  text += option.name;
  if (!option.value.empty()) text += " " + std::string(option.value);
  return text;
}

std::string MakeUsage() {
  std::string usage;
  // The lead and the blanks that replace it after the first line are both seven characters wide,
  // the amount kSynopsisWidth sets aside. Changing one means changing the others.
  std::string_view lead = "Usage: ";
  for (const std::string& line : SynopsisLines()) {
    usage += std::string(lead) + line + "\n";
    lead = "       ";
  }
  usage +=
      "Edits the tablature song FILE: a .KDX song, a text tab to import, or a new\n"
      "song saved under that name. \"-\" as OUT writes an export or the WAV to\n"
      "standard output.\n"
      "An option's value may also follow an equals sign: --width=60.\n"
      "\n";
  for (const CommandOption& option : CommandOptions()) {
    if (option.hidden) continue;
    std::vector<std::string> lines = {"  " + NameAndValue(option)};
    // Keeps at least two blanks between name and help. "  --width N" has 11 characters and shares
    // its line, while "  --export-text SONG.KDX OUT.TAB" has 32, so its help starts on a new line.
    if (lines.back().size() + 2 > kHelpColumn) lines.emplace_back();
    // This can only pad, never cut: by now the last line is either empty or at most 24 characters
    // long.
    lines.back().resize(kHelpColumn, ' ');
    AppendWrapped(lines, option.help, kHelpColumn);
    for (const std::string& line : lines) usage += line + "\n";
  }
  return usage;
}

}  // namespace

std::span<const CommandOption> CommandOptions() {
  // Built on the first call and unchanged until the program ends, so the span, and pointers to its
  // elements such as those the parser collects, stay valid. Being local, it is also ready for
  // callers that run during static initialisation.
  static const std::vector<CommandOption> options = MakeOptions();
  return options;
}

const CommandOption* FindCommandOption(std::string_view name) {
  for (const CommandOption& option : CommandOptions()) {
    // Without the test for an empty short name, an empty argument would match the first option
    // that has none, instead of being treated as a file word.
    if (option.name == name || (!option.short_name.empty() && option.short_name == name)) {
      return &option;
    }
  }
  return nullptr;
}

std::vector<std::string> SynopsisLines() {
  // One form: its head, then its settings, continued under the first word
  // after the command's name.
  auto form = [](std::string head, CommandAction command, size_t indent) {
    std::vector<std::string> lines = {std::move(head)};
    for (const CommandOption& option : CommandOptions()) {
      // Hidden settings are still parsed but stay out of the forms. Table order decides the order
      // inside the brackets.
      if (option.kind != OptionKind::kSetting || option.command != command || option.hidden) {
        continue;
      }
      AppendUnbroken(lines, "[" + NameAndValue(option) + "]", indent);
    }
    return lines;
  };
  // The indent of 7 is the length of "kordex " with its space, so wrapped settings line up under
  // the first one. [FILE] is added last, after the editor's settings.
  std::vector<std::string> synopsis = form("kordex", CommandAction::kEdit, 7);
  AppendUnbroken(synopsis, "[FILE]", 7);
  std::string info = "kordex";
  for (const CommandOption& command : CommandOptions()) {
    if (command.hidden) continue;
    if (command.kind == OptionKind::kInfo) {
      // The comparison tells whether anything has been added yet: the first name follows a space
      // and later ones a bar, giving "kordex --help | --version".
      info += (info == "kordex" ? " " : " | ") + std::string(command.name);
    } else if (command.kind == OptionKind::kCommand) {
      // The 8 counts "kordex " and the space after the command's name. For --export-text, 13
      // characters long, continuation lines start after 21 blanks, right under SONG.KDX.
      const std::vector<std::string> lines =
          form("kordex " + NameAndValue(command), command.command, 8 + command.name.size());
      synopsis.insert(synopsis.end(), lines.begin(), lines.end());
    }
  }
  // The help and version form is collected during the loop but added after it, so it closes the
  // list wherever those options stand in the table.
  synopsis.push_back(info);
  return synopsis;
}

std::string_view UsageText() {
  // The text must outlive the call because only a view of it is returned; a plain local string
  // would leave that view dangling.
  static const std::string usage = MakeUsage();
  return usage;
}
