// The key table as roff for the manual page (data/kordex.1): the text
// between the page's key markers must read exactly as this renders it.
#include <string>
#include <string_view>

#include "app/key_help.h"

namespace {

// Text as roff prints it: backslashes escaped, hyphens left as hyphens, and
// a line that would start with a control character guarded.
std::string Roff(std::string_view text) {
  std::string out;
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) out += "\\&";
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string KeyHelpManPage() {
  std::string text;
  for (KeyGroup group : KeyGroups()) {
    text += ".SS " + Roff(KeyGroupTitle(group)) + "\n";
    for (const KeyHelp& key : KeyHelpTable()) {
      if (key.group != group) continue;
      text += ".TP\n.B " + Roff(key.keys) + "\n" + Roff(key.action) + "\n";
    }
  }
  text += ".SS Menus\n";
  for (const std::string& line : MenuHotKeyLines(1000)) {
    std::string_view entry = line;
    entry.remove_prefix(entry.find_first_not_of(' '));
    const size_t gap = entry.find("  ");
    text += ".TP\n.B " + Roff(entry.substr(0, gap)) + "\n" +
            Roff(entry.substr(entry.find_first_not_of(' ', gap))) + "\n";
  }
  return text;
}
