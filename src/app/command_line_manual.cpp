// The command line's options as the README (Markdown) and the manual page
// (roff) show them: the forms of the command, then a paragraph per option.
// Both files must read exactly as these render the option table.
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace {

std::string NameAndValue(const CommandOption& option) {
  std::string text;
  if (!option.short_name.empty()) text = std::string(option.short_name) + "`, `";
  text += option.name;
  if (!option.value.empty()) text += " " + std::string(option.value);
  return text;
}

// A table cell: a bar would end the cell, so it is escaped.
std::string MarkdownCell(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

// Text as roff prints it: hyphens as minus signs (options are typed with
// them), backslashes escaped, `literals` in bold, and a line that would start
// with a control character guarded.
std::string Roff(std::string_view text) {
  std::string out;
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) out += "\\&";
  bool in_literal = false;
  for (char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else if (c == '`') {
      out += in_literal ? "\\fR" : "\\fB";
      in_literal = !in_literal;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string CommandLineMarkdown() {
  std::string text;
  for (const std::string& line : SynopsisLines()) text += "    " + line + "\n";
  text += "\n| Option | What it does |\n|---|---|\n";
  for (const CommandOption& option : CommandOptions()) {
    if (option.hidden) continue;
    text +=
        "| `" + MarkdownCell(NameAndValue(option)) + "` | " + MarkdownCell(option.detail) + " |\n";
  }
  return text;
}

std::string CommandLineManSynopsis() {
  std::string text = ".nf\n";
  for (const std::string& line : SynopsisLines()) text += Roff(line) + "\n";
  return text + ".fi\n";
}

std::string CommandLineManOptions() {
  std::string text;
  for (const CommandOption& option : CommandOptions()) {
    if (option.hidden) continue;
    text += ".TP\n";
    if (!option.short_name.empty()) {
      text += ".BR " + Roff(option.short_name) + " \", \" " + Roff(option.name) + "\n";
    } else if (option.value.empty()) {
      text += ".B " + Roff(option.name) + "\n";
    } else {
      text += ".BI " + Roff(option.name) + " \" " + Roff(option.value) + "\"\n";
    }
    text += Roff(option.detail) + "\n";
  }
  return text;
}
