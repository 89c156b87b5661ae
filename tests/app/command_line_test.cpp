// The command line as one table: every option, where it may stand, the
// values the dialogs allow, and the lines that cannot be followed.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// The three names default to empty and are compared for every row, so a row that leaves them out
// also asserts that the parser did not fill them.
struct Case {
  Args args;
  CommandAction action;
  std::string file = "";
  std::string input = "";
  std::string output = "";
};

TEST(CommandLineTest, ActionsAndFiles) {
  // The rows also fix what wins when a line has several things to say: an unknown option makes it
  // an error even after --help, while --help still wins over a second file. A lone "-" counts as a
  // file name, and options may stand before or after the files.
  const Case cases[] = {
      {{}, CommandAction::kEdit},
      {{"song.kdx"}, CommandAction::kEdit, "song.kdx"},
      {{"-"}, CommandAction::kEdit, "-"},
      {{"--window", "SONG.KDX"}, CommandAction::kEdit, "SONG.KDX"},
      {{"SONG.KDX", "--terminal"}, CommandAction::kEdit, "SONG.KDX"},
      {{"--help"}, CommandAction::kHelp},
      {{"song.kdx", "--help", "--bogus"}, CommandAction::kError},
      {{"a", "b", "--help"}, CommandAction::kHelp},
      {{"--version"}, CommandAction::kVersion},
      {{"-h"}, CommandAction::kHelp},
      {{"song.kdx", "-v"}, CommandAction::kVersion},
      {{"--export-text", "a.kdx", "a.tab"}, CommandAction::kExportText, "", "a.kdx", "a.tab"},
      {{"a.kdx", "--export-midi", "-"}, CommandAction::kExportMidi, "", "a.kdx", "-"},
      {{"--import-text", "a.txt", "a.kdx"}, CommandAction::kImportText, "", "a.txt", "a.kdx"},
      {{"--render-wav", "a.kdx", "a.wav"}, CommandAction::kRenderWav, "", "a.kdx", "a.wav"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args) << " " << line.error;
    EXPECT_EQ(line.file, c.file) << testing::PrintToString(c.args);
    EXPECT_EQ(line.input, c.input) << testing::PrintToString(c.args);
    EXPECT_EQ(line.output, c.output) << testing::PrintToString(c.args);
  }
}

// Both spellings, "--frets plain" and "--frets=plain", give the same result, and the value is
// matched without regard to case, as CIRCLED shows. Without the option the field stays nullopt, so
// a caller can tell "not given" from a chosen style.
TEST(CommandLineTest, ScreenAndFrets) {
  const CommandLine window = ParseCommandLine({"--window", "--frets", "plain"});
  EXPECT_TRUE(window.want_window);
  EXPECT_FALSE(window.want_terminal);
  EXPECT_EQ(window.frets, platform::FretStyle::Plain);
  EXPECT_EQ(ParseCommandLine({"--frets=plain"}).frets, platform::FretStyle::Plain);
  const CommandLine terminal = ParseCommandLine({"--terminal", "--frets", "CIRCLED"});
  EXPECT_TRUE(terminal.want_terminal);
  EXPECT_EQ(terminal.frets, platform::FretStyle::Circled);
  EXPECT_EQ(ParseCommandLine({}).frets, std::nullopt);
}

TEST(CommandLineTest, TheScreenLayoutComesFromTheOptionElseTheEnvironment) {
  EXPECT_EQ(ParseCommandLine({"--screen", "80x25"}).screen, ScreenLayout::kClassic);
  EXPECT_EQ(ParseCommandLine({"--screen=FULL"}).screen, ScreenLayout::kFull);
  EXPECT_EQ(ParseCommandLine({}).screen, std::nullopt);
  // A bad value is an error when it comes from the option, whereas the same kind of mistake in the
  // environment, "sideways" below, quietly gives the full layout.
  EXPECT_EQ(ParseCommandLine({"--screen", "big"}).error, "--screen must be full or 80x25: big");
  // The option decides whenever it is given, even against the environment: kFull with "80x25" set
  // stays kFull. The environment counts only when the option is nullopt, and a null env stands for
  // an unset variable.
  struct LayoutCase {
    std::optional<ScreenLayout> option;
    const char* env;
    ScreenLayout layout;
  };
  const LayoutCase cases[] = {
      {std::nullopt, nullptr, ScreenLayout::kFull},
      {std::nullopt, "80x25", ScreenLayout::kClassic},
      {std::nullopt, "sideways", ScreenLayout::kFull},
      {ScreenLayout::kFull, "80x25", ScreenLayout::kFull},
      {ScreenLayout::kClassic, nullptr, ScreenLayout::kClassic},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(ChosenScreenLayout(c.option, c.env), c.layout) << (c.env ? c.env : "(unset)");
  }
}

TEST(CommandLineTest, TextExportSettingsStartFromTheDialogsDefaults) {
  struct Settings {
    Args options;
    int width;
    // The whole bit set is compared, so a row also fails if an option switches on a bit it should
    // not. For example, --no-break-at-bar leaves 0, while --page-breaks adds its bit and keeps
    // eoBreakAtBar.
    uint16_t options_bits;
    int page_length;
    uint16_t track_choice;
    int track;
  };
  const files::TExportSettings defaults = files::DefaultExportSettings(false);
  // The first row takes its values from DefaultExportSettings and the others write them out, so a
  // changed default such as width 78 or page length 60 shows up here. Giving --track 2 sets two
  // fields: TrackChoice becomes 1 and track becomes 2.
  const Settings cases[] = {
      {{}, defaults.LineWidth, defaults.Options, defaults.PageLength, 0, 0},
      {{"--width", "30"}, 30, files::eoBreakAtBar, 60, 0, 0},
      {{"--width", "160", "--no-break-at-bar"}, 160, 0, 60, 0, 0},
      {{"--page-breaks"}, 78, files::eoBreakAtBar | files::eoPageBreaks, 60, 0, 0},
      {{"--page-breaks", "50"}, 78, files::eoBreakAtBar | files::eoPageBreaks, 50, 0, 0},
      {{"--width=40", "--page-breaks=55"}, 40, files::eoBreakAtBar | files::eoPageBreaks, 55, 0, 0},
      {{"--page-breaks", "100", "--track", "2"},
       78,
       files::eoBreakAtBar | files::eoPageBreaks,
       100,
       1,
       2},
  };
  for (const Settings& c : cases) {
    // The command and its files come first and the settings after them, so these rows test
    // settings that follow the files.
    Args args = {"--export-text", "a.kdx", "a.tab"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandLine line = ParseCommandLine(args);
    ASSERT_EQ(line.action, CommandAction::kExportText) << line.error;
    EXPECT_EQ(line.text_settings.LineWidth, c.width) << testing::PrintToString(c.options);
    EXPECT_EQ(line.text_settings.Options, c.options_bits) << testing::PrintToString(c.options);
    EXPECT_EQ(line.text_settings.PageLength, c.page_length) << testing::PrintToString(c.options);
    EXPECT_EQ(line.text_settings.TrackChoice, c.track_choice) << testing::PrintToString(c.options);
    EXPECT_EQ(line.track, c.track) << testing::PrintToString(c.options);
  }
  // --page-breaks takes no file for its count: the two files stay.
  const CommandLine before_files = ParseCommandLine({"--export-text", "--page-breaks", "a", "b"});
  // The count after --page-breaks is optional. Since "a" is not a number it is left as the input
  // file, and the page length stays at 60.
  EXPECT_EQ(before_files.action, CommandAction::kExportText) << before_files.error;
  EXPECT_EQ(before_files.input, "a");
  EXPECT_EQ(before_files.text_settings.PageLength, 60);
}

TEST(CommandLineTest, TheCardOfTheRendering) {
  // Without --card the rendering uses kSbPro. The two lines after this one give the card before
  // and after the command, so its place must not matter.
  EXPECT_EQ(ParseCommandLine({"--render-wav", "a", "b"}).card, sound::RenderCard::kSbPro);
  EXPECT_EQ(ParseCommandLine({"--card", "adlib", "--render-wav", "a", "b"}).card,
            sound::RenderCard::kAdlib);
  EXPECT_EQ(ParseCommandLine({"--render-wav", "a", "b", "--card=gm"}).card,
            sound::RenderCard::kGeneralMidi);
}

// The semitones come first, a negative count included; --playable may stand
// anywhere.
TEST(CommandLineTest, TheTranspositionAndItsWay) {
  struct Transposition {
    Args args;
    int semitones;
    bool playable;
  };
  // A value such as -12 starts with a hyphen but must be read as the semitones, not as an option.
  // In the last row the "=" form lets the command stand between its two files.
  const Transposition cases[] = {
      {{"--transpose", "3", "a.kdx", "b.kdx"}, 3, false},
      {{"--transpose", "-12", "a.kdx", "b.kdx", "--playable"}, -12, true},
      {{"--playable", "a.kdx", "--transpose=-5", "b.kdx"}, -5, true},
  };
  for (const Transposition& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    ASSERT_EQ(line.action, CommandAction::kTranspose) << line.error;
    EXPECT_EQ(line.transpose, c.semitones) << testing::PrintToString(c.args);
    EXPECT_EQ(line.playable, c.playable) << testing::PrintToString(c.args);
    EXPECT_EQ(line.input, "a.kdx");
    EXPECT_EQ(line.output, "b.kdx");
  }
}

TEST(CommandLineTest, LinesThatCannotBeFollowed) {
  // Some rows show how words are assigned. In "--transpose a b" the first word is taken as the
  // semitones, so the complaint is about the number and not about a missing file. "--page-breaks
  // -60" is read as a count out of range, not as an unknown option. Names must match in full, so
  // --windows is unknown, and so is --window=yes, because that option takes no value.
  const std::pair<Args, std::string> cases[] = {
      {{"--bogus"}, "Unknown option: --bogus"},
      {{"--windows"}, "Unknown option: --windows"},
      {{"--window=yes"}, "Unknown option: --window=yes"},
      {{"a.kdx", "b.kdx"}, "Only one file can be opened: b.kdx"},
      {{"--window", "--terminal"}, "Choose either --window or --terminal."},
      {{"--frets"}, "--frets needs a value."},
      {{"--frets", "round"}, "--frets must be plain or circled: round"},
      {{"--export-text", "a.kdx"}, "--export-text needs two files."},
      {{"--export-midi", "a", "b", "c"}, "--export-midi takes two files: c"},
      {{"--export-text", "a", "b", "--width", "29"}, "--width must be a number from 30 to 160: 29"},
      {{"--export-text", "a", "b", "--width", "161"},
       "--width must be a number from 30 to 160: 161"},
      {{"--export-text", "a", "b", "--width", "7x"}, "--width must be a number from 30 to 160: 7x"},
      {{"--export-text", "a", "b", "--width"}, "--width needs a value."},
      {{"--export-text", "a", "b", "--page-breaks", "49"},
       "--page-breaks must be a number from 50 to 100: 49"},
      {{"--export-text", "a", "b", "--page-breaks", "-60"},
       "--page-breaks must be a number from 50 to 100: -60"},
      {{"--export-text", "a", "b", "--track", "0"}, "--track must be a number from 1 to 4: 0"},
      {{"--export-text", "a", "b", "--track", "5"}, "--track must be a number from 1 to 4: 5"},
      {{"--export-midi", "a", "b", "--track", "1"}, "--track does not go with --export-midi."},
      {{"--export-text", "a", "b", "--window"}, "--window does not go with --export-text."},
      {{"--render-wav", "a", "b", "--width", "40"}, "--width does not go with --render-wav."},
      {{"--width", "40", "a.kdx"}, "--width needs --export-text."},
      {{"--card", "adlib"}, "--card needs --render-wav."},
      {{"--render-wav", "a", "b", "--card", "mt32"}, "--card must be adlib, sbpro or gm: mt32"},
      {{"--export-text", "a", "b", "--export-midi"},
       "Only one command can be given: --export-midi"},
      {{"--transpose", "13", "a", "b"}, "--transpose must be a number from -12 to 12: 13"},
      {{"--transpose", "a", "b"}, "--transpose must be a number from -12 to 12: a"},
      {{"--transpose"}, "--transpose needs a value."},
      {{"--transpose", "2", "a"}, "--transpose needs two files."},
      {{"--export-midi", "a", "b", "--playable"}, "--playable does not go with --export-midi."},
  };
  // The message is compared word for word, including the offending argument at its end, so
  // rewording an error in the parser means changing its row here.
  for (const auto& [args, error] : cases) {
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.action, CommandAction::kError) << testing::PrintToString(args);
    EXPECT_EQ(line.error, error) << testing::PrintToString(args);
  }
}

TEST(CommandLineTest, TheUsageNamesEveryOptionOnALineOfItsOwn) {
  const std::string usage(UsageText());
  for (const CommandOption& option : CommandOptions()) {
    // Rebuilds the start of the option's usage line from the table. The leading newline and two
    // spaces tie the match to the beginning of a line, so a mention inside another option's help
    // does not count; --frets, for instance, is sought as "  --frets plain|circled".
    std::string shown = "\n  ";
    if (!option.short_name.empty()) shown += std::string(option.short_name) + ", ";
    shown += option.name;
    if (!option.value.empty()) shown += " " + std::string(option.value);
    const size_t at = usage.find(shown);
    ASSERT_NE(at, std::string::npos) << option.name;
    // The match must end at a space or a line end, otherwise an option could pass by being merely
    // the start of a longer name or value.
    EXPECT_TRUE(usage[at + shown.size()] == ' ' || usage[at + shown.size()] == '\n') << shown;
    EXPECT_NE(usage.find(option.help), std::string::npos) << option.name;
  }
  // Steps from newline to newline; to - from is the length of a line without its newline, and it
  // may be at most 80 bytes.
  for (size_t from = 0, to; (to = usage.find('\n', from)) != std::string::npos; from = to + 1) {
    EXPECT_LE(to - from, 80u) << usage.substr(from, to - from);
  }
  // Position 0 means that the text has to open with this synopsis, not just contain it.
  EXPECT_EQ(usage.find("Usage: kordex [--frets plain|circled] [--window] [--terminal]\n"
                       "              [--screen full|80x25] [FILE]\n"),
            0u)
      << usage;
}

// The option that starts a batch command, with the top of its range when it
// takes a number.
Args CommandStarting(CommandAction action) {
  for (const CommandOption& option : CommandOptions()) {
    if (option.kind != OptionKind::kCommand || option.command != action) continue;
    // A range counts as present only when low is below high. For --transpose, which takes -12 to
    // 12, this yields the two words "--transpose" and "12".
    if (option.low < option.high) return {std::string(option.name), std::to_string(option.high)};
    return {std::string(option.name)};
  }
  // Without a matching command the caller's line has nothing to start it, and the caller's check
  // of the action then reports the option.
  return {};
}

// Every option of the table is one the parser takes, with the value it shows
// (the first of a choice, the top of a range), for the command it names.
TEST(CommandLineTest, TheParserTakesEveryOptionOfTheTable) {
  for (const CommandOption& option : CommandOptions()) {
    Args args = {std::string(option.name)};
    // Replaces the bare name, because a command that takes a number needs it directly after the
    // name, ahead of the files.
    if (option.kind == OptionKind::kCommand) args = CommandStarting(option.command);
    // Only settings that show a value get one; plain switches go in bare. With a range the top is
    // used, so --width gets 160. A choice is cut at its first bar, so "plain|circled" gives
    // "plain", and a value without a bar is used whole because find then returns npos.
    if (option.kind == OptionKind::kSetting && !option.value.empty()) {
      // A list is given as one, a value named by its parts as the option's
      // example; other words as the first choice they name.
      args.push_back(option.low < option.high  ? std::to_string(option.high)
                     : !option.example.empty() ? std::string(option.example)
                     : option.value == "LIST"
                         ? std::string("1,3")
                         : std::string(option.value.substr(0, option.value.find('|'))));
    }
    // Information options and the editor's own settings stand alone on the line. The rest belong
    // to a batch command, which is refused without its two files.
    const bool batch = option.kind != OptionKind::kInfo && option.command != CommandAction::kEdit;
    if (batch && option.kind == OptionKind::kSetting) {
      const Args command = CommandStarting(option.command);
      // The command goes in after the setting, giving a line like "--width 160 --export-text in
      // out", so the parser must accept a setting before it has seen the command it belongs to.
      args.insert(args.end(), command.begin(), command.end());
    }
    if (batch) args.insert(args.end(), {"in", "out"});
    const CommandLine line = ParseCommandLine(args);
    // For a setting, option.command is the command it goes with, so the parsed action must equal
    // it for settings and commands alike; the error text is printed to show why a line was
    // refused.
    EXPECT_EQ(line.action, option.command) << testing::PrintToString(args) << " " << line.error;
  }
}

}  // namespace
