// One pass over the arguments: options are taken wherever they stand, the
// other words are the file (editing) or the batch command's two paths, and
// each option must belong to the command it is given with. What each option
// is and does comes from the table in command_line_options.cpp.
#include "app/command_line.h"

#include <charconv>

namespace {

// Accepts a text only if all of it is a decimal int: "60" gives 60 and "-5" gives -5, while "",
// "60x", "+60" and a number too large for int give nothing.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Tells whether a word was meant as a number, without checking its range. The minus sign is let
// through so that "--page-breaks -5" gets the range error instead of being reported as an unknown
// option.
bool LooksLikeNumber(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool HasNumber(const CommandOption& option) {
  return option.low < option.high;
}

// A setting with a value, or a command that takes a number before its files.
bool TakesValue(const CommandOption& option) {
  if (option.kind == OptionKind::kCommand) return HasNumber(option);
  return option.kind == OptionKind::kSetting && !option.value.empty();
}

// A value in brackets may be left out: it is taken only when a number follows.
bool ValueMayBeLeftOut(const CommandOption& option) {
  return option.value.starts_with('[');
}

// "--width=60" becomes "--width" "60" for the options that take a value.
std::vector<std::string> SplitValues(const std::vector<std::string>& args) {
  std::vector<std::string> split;
  for (const std::string& arg : args) {
    const size_t equals = arg.find('=');
    const CommandOption* option = FindCommandOption(std::string_view(arg).substr(0, equals));
    if (equals != std::string::npos && option && TakesValue(*option)) {
      split.emplace_back(option->name);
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
    // The loop ends at the first error. Take may move i_ on past a value, so the step here
    // continues after whatever was consumed.
    for (i_ = 0; i_ < args_.size() && line_.error.empty(); ++i_) Take(args_[i_]);
    if (line_.error.empty()) Finish();
    // Set last, so it replaces an action that Finish stored before it found something wrong.
    if (!line_.error.empty()) line_.action = CommandAction::kError;
    return line_;
  }

 private:
  void Fail(std::string error) {
    // Keeps the first message; later ones are dropped.
    if (line_.error.empty()) line_.error = std::move(error);
  }

  void Take(const std::string& arg) {
    if (const CommandOption* option = FindCommandOption(arg)) {
      TakeOption(*option);
    } else if (arg.size() > 1 && arg[0] == '-') {
      Fail("Unknown option: " + arg);
    } else {
      words_.push_back(arg);
    }
  }

  void TakeOption(const CommandOption& option) {
    switch (option.kind) {
      case OptionKind::kInfo:
        (option.command == CommandAction::kHelp ? help_ : version_) = true;
        return;
      case OptionKind::kCommand:
        SetCommand(option);
        if (TakesValue(option)) TakeValue(option);
        return;
      case OptionKind::kSetting:
        TakeSetting(option);
        return;
    }
  }

  void SetCommand(const CommandOption& option) {
    if (command_option_.empty()) {
      command_ = option.command;
      command_option_ = option.name;
    } else {
      Fail("Only one command can be given: " + std::string(option.name));
    }
  }

  void TakeSetting(const CommandOption& option) {
    if (TakeValue(option)) used_.push_back(&option);
  }

  // Reads the option's value, when it takes one, and stores it; false (the
  // error noted) when it is missing or not one the option takes.
  bool TakeValue(const CommandOption& option) {
    const std::string name(option.name);
    std::string text;
    int number = 0;
    if (TakesValue(option)) {
      const bool present = i_ + 1 < args_.size();
      if (ValueMayBeLeftOut(option) ? present && LooksLikeNumber(args_[i_ + 1]) : present) {
        text = args_[++i_];
      } else if (!ValueMayBeLeftOut(option)) {
        Fail(name + " needs a value.");
        return false;
      }
    }
    if (HasNumber(option) && !text.empty()) {
      const std::optional<int> value = WholeNumber(text);
      if (!value || *value < option.low || *value > option.high) {
        Fail(name + " must be a number from " + std::to_string(option.low) + " to " +
             std::to_string(option.high) + ": " + text);
        return false;
      }
      number = *value;
    }
    if (std::string error = option.apply(line_, text, number); !error.empty()) {
      Fail(std::move(error));
      return false;
    }
    return true;
  }

  // The option that starts command, for "--width needs --export-text.".
  static std::string CommandName(CommandAction command) {
    for (const CommandOption& option : CommandOptions()) {
      if (option.kind == OptionKind::kCommand && option.command == command) {
        return std::string(option.name);
      }
    }
    return "";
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
    for (const CommandOption* option : used_) {
      if (option->command == command_) continue;
      if (command_option_.empty()) {
        Fail(std::string(option->name) + " needs " + CommandName(option->command) + ".");
      } else {
        Fail(std::string(option->name) + " does not go with " + command_option_ + ".");
      }
      return;
    }
    line_.action = command_;
    if (command_ == CommandAction::kEdit) {
      TakeFileToEdit();
    } else {
      TakeTwoFiles();
    }
  }

  void TakeFileToEdit() {
    if (line_.want_window && line_.want_terminal) {
      Fail("Choose either --window or --terminal.");
    } else if (words_.size() > 1) {
      Fail("Only one file can be opened: " + words_[1]);
    } else if (words_.size() == 1) {
      line_.file = words_[0];
    }
  }

  void TakeTwoFiles() {
    if (words_.size() < 2) {
      Fail(command_option_ + " needs two files.");
    } else if (words_.size() > 2) {
      Fail(command_option_ + " takes two files: " + words_[2]);
    } else {
      line_.input = words_[0];
      line_.output = words_[1];
    }
  }

  const std::vector<std::string> args_;
  size_t i_ = 0;
  CommandLine line_;
  bool help_ = false;
  bool version_ = false;
  CommandAction command_ = CommandAction::kEdit;
  std::string command_option_;
  std::vector<const CommandOption*> used_;
  std::vector<std::string> words_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  return Parser(args).Run();
}
