// One pass over the arguments: options are taken wherever they stand, the
// other words are the file (editing) or the batch command's two paths, and
// each option must belong to the command it is given with.
#include "app/command_line.h"

#include <charconv>

namespace {

constexpr std::string_view kUsage =
    "Usage: kordex [OPTION]... [FILE]\n"
    "       kordex --export-text SONG.KDX OUT.TAB [--width N] [--no-break-at-bar]\n"
    "                            [--page-breaks [LINES]] [--track N]\n"
    "       kordex --export-midi SONG.KDX OUT.MID\n"
    "       kordex --import-text IN.TXT OUT.KDX\n"
    "       kordex --render-wav SONG.KDX OUT.WAV [--card adlib|sbpro|gm]\n"
    "Edits the tablature song FILE: a .KDX song, a text tab to import, or a new\n"
    "song saved under that name. \"-\" as OUT writes an export or the WAV to\n"
    "standard output.\n"
    "An option's value may also follow an equals sign: --width=60.\n"
    "\n"
    "  --help                  show this help and exit\n"
    "  --version               show the version and exit\n"
    "  --frets plain|circled   how the terminal draws frets 10 to 24\n"
    "  --window                edit in a window\n"
    "  --terminal              edit in this terminal\n"
    "  --export-text SONG OUT  write the song as text tab\n"
    "  --width N               text tab line width, 30 to 160 (default 78)\n"
    "  --no-break-at-bar       do not break text tab lines at bar lines\n"
    "  --page-breaks [LINES]   a page break every LINES lines, 50 to 100 (default 60)\n"
    "  --track N               write track N only\n"
    "  --export-midi SONG OUT  write the song as a Standard MIDI File\n"
    "  --import-text IN OUT    import a text tab and save it as a song\n"
    "  --render-wav SONG OUT   play the song into a WAV file\n"
    "  --card adlib|sbpro|gm   the sound card --render-wav plays (default sbpro)\n";

constexpr int kMinWidth = 30;
constexpr int kMaxWidth = 160;
constexpr int kMinPageLength = 50;
constexpr int kMaxPageLength = 100;
constexpr int kDefaultPageLength = 60;
constexpr int kMaxTrack = 4;

// Options and which command they belong to.
enum class Owner { kAny, kEdit, kExportText, kRenderWav };

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool LooksLikeNumber(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<sound::RenderCard> CardNamed(std::string_view name) {
  if (name == "adlib") return sound::RenderCard::kAdlib;
  if (name == "sbpro") return sound::RenderCard::kSbPro;
  if (name == "gm") return sound::RenderCard::kGeneralMidi;
  return std::nullopt;
}

// The options that take a value, which may also be written --option=value.
constexpr std::string_view kValueOptions[] = {"--frets", "--width", "--page-breaks", "--track",
                                              "--card"};

std::vector<std::string> SplitValues(const std::vector<std::string>& args) {
  std::vector<std::string> split;
  for (const std::string& arg : args) {
    const size_t equals = arg.find('=');
    const std::string_view option = std::string_view(arg).substr(0, equals);
    bool takes_value = false;
    for (std::string_view known : kValueOptions) takes_value = takes_value || option == known;
    if (equals != std::string::npos && takes_value) {
      split.emplace_back(option);
      split.push_back(arg.substr(equals + 1));
    } else {
      split.push_back(arg);
    }
  }
  return split;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(SplitValues(args)) {}

  CommandLine Run() {
    for (i_ = 0; i_ < args_.size() && line_.error.empty(); ++i_) Take(args_[i_]);
    if (line_.error.empty()) Finish();
    if (!line_.error.empty()) line_.action = CommandAction::kError;
    return line_;
  }

 private:
  void Fail(std::string error) {
    if (line_.error.empty()) line_.error = std::move(error);
  }

  // The value after option; nothing (and the error) when it is missing.
  std::optional<std::string> Value(const std::string& option) {
    if (i_ + 1 >= args_.size()) {
      Fail(option + " needs a value.");
      return std::nullopt;
    }
    return args_[++i_];
  }

  std::optional<int> Number(const std::string& option, int low, int high) {
    const std::optional<std::string> text = Value(option);
    if (!text) return std::nullopt;
    const std::optional<int> value = WholeNumber(*text);
    if (!value || *value < low || *value > high) {
      Fail(option + " must be a number from " + std::to_string(low) + " to " +
           std::to_string(high) + ": " + *text);
      return std::nullopt;
    }
    return value;
  }

  void SetCommand(CommandAction action, const std::string& option) {
    if (command_option_.empty()) {
      command_ = action;
      command_option_ = option;
    } else {
      Fail("Only one command can be given: " + option);
    }
  }

  void Use(Owner owner, const std::string& option) { used_.push_back({owner, option}); }

  void Take(const std::string& arg) {
    if (arg == "--help") {
      help_ = true;
    } else if (arg == "--version") {
      version_ = true;
    } else if (arg == "--window") {
      line_.want_window = true;
      Use(Owner::kEdit, arg);
    } else if (arg == "--terminal") {
      line_.want_terminal = true;
      Use(Owner::kEdit, arg);
    } else if (arg == "--frets") {
      const std::optional<std::string> name = Value(arg);
      if (!name) return;
      line_.frets = platform::ParseFretStyle(*name);
      if (!line_.frets) Fail("--frets must be plain or circled: " + *name);
      Use(Owner::kEdit, arg);
    } else if (arg == "--export-text") {
      SetCommand(CommandAction::kExportText, arg);
    } else if (arg == "--export-midi") {
      SetCommand(CommandAction::kExportMidi, arg);
    } else if (arg == "--import-text") {
      SetCommand(CommandAction::kImportText, arg);
    } else if (arg == kRenderWavOption) {
      SetCommand(CommandAction::kRenderWav, arg);
    } else if (arg == "--width") {
      if (const std::optional<int> width = Number(arg, kMinWidth, kMaxWidth)) {
        line_.text_settings.LineWidth = *width;
      }
      Use(Owner::kExportText, arg);
    } else if (arg == "--no-break-at-bar") {
      line_.text_settings.Options &= static_cast<uint16_t>(~files::eoBreakAtBar);
      Use(Owner::kExportText, arg);
    } else if (arg == "--page-breaks") {
      line_.text_settings.Options |= files::eoPageBreaks;
      line_.text_settings.PageLength = kDefaultPageLength;
      if (i_ + 1 < args_.size() && LooksLikeNumber(args_[i_ + 1])) {
        if (const std::optional<int> lines = Number(arg, kMinPageLength, kMaxPageLength)) {
          line_.text_settings.PageLength = *lines;
        }
      }
      Use(Owner::kExportText, arg);
    } else if (arg == "--track") {
      if (const std::optional<int> track = Number(arg, 1, kMaxTrack)) {
        line_.track = *track;
        line_.text_settings.TrackChoice = 1;
      }
      Use(Owner::kExportText, arg);
    } else if (arg == "--card") {
      const std::optional<std::string> name = Value(arg);
      if (!name) return;
      const std::optional<sound::RenderCard> card = CardNamed(*name);
      if (!card) Fail("--card must be adlib, sbpro or gm: " + *name);
      if (card) line_.card = *card;
      Use(Owner::kRenderWav, arg);
    } else if (arg.size() > 1 && arg[0] == '-') {
      Fail("Unknown option: " + arg);
    } else {
      words_.push_back(arg);
    }
  }

  void Finish() {
    if (help_) {
      line_.action = CommandAction::kHelp;
      return;
    }
    if (version_) {
      line_.action = CommandAction::kVersion;
      return;
    }
    const Owner mine = command_ == CommandAction::kExportText  ? Owner::kExportText
                       : command_ == CommandAction::kRenderWav ? Owner::kRenderWav
                       : command_ == CommandAction::kEdit      ? Owner::kEdit
                                                               : Owner::kAny;
    for (const auto& [owner, option] : used_) {
      if (owner == mine) continue;
      if (command_option_.empty()) {
        Fail(option + " needs " + (owner == Owner::kRenderWav ? "--render-wav" : "--export-text") +
             ".");
      } else {
        Fail(option + " does not go with " + command_option_ + ".");
      }
      return;
    }
    line_.action = command_;
    if (command_ == CommandAction::kEdit) {
      if (line_.want_window && line_.want_terminal) {
        Fail("Choose either --window or --terminal.");
      } else if (words_.size() > 1) {
        Fail("Only one file can be opened: " + words_[1]);
      } else if (words_.size() == 1) {
        line_.file = words_[0];
      }
      return;
    }
    if (words_.size() < 2) {
      Fail(command_option_ + " needs two files.");
      return;
    }
    if (words_.size() > 2) {
      Fail(command_option_ + " takes two files: " + words_[2]);
      return;
    }
    line_.input = words_[0];
    line_.output = words_[1];
  }

  const std::vector<std::string> args_;
  size_t i_ = 0;
  CommandLine line_;
  bool help_ = false;
  bool version_ = false;
  CommandAction command_ = CommandAction::kEdit;
  std::string command_option_;
  std::vector<std::pair<Owner, std::string>> used_;
  std::vector<std::string> words_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  return Parser(args).Run();
}

std::string_view UsageText() {
  return kUsage;
}
