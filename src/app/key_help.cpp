// The key table and the texts written from it.
#include "app/key_help.h"

#include <algorithm>
#include <array>

#include "app/menu_tree.h"

namespace {

using G = KeyGroup;

// Holds the editor's keys as one table and renders it as the help window's lines and as Markdown,
// with the menus' hot letters added from the menu tree. HelpText puts the first page in front,
// then walks kGroups and picks each group's rows from kKeys, then adds the menu lines and the
// glyph legend. Rows print in table order within their group, and one marked first appears twice
// in the window: on the first page and under its group. The rows are typed by hand, so a key
// changed in the menu tree has to be changed here too.
constexpr KeyHelp kKeys[] = {
    {G::Moving, "Left / Right", "one column left / right", true},
    {G::Moving, "Up / Down", "string (or text line) above / below", true},
    {G::Moving, "Ctrl+Left / Ctrl+Right", "previous / next bar"},
    {G::Moving, "Ctrl+Home", "first bar"},
    {G::Moving, "Ctrl+End", "last note of the track"},
    {G::Moving, "PgUp / PgDn", "previous / next track"},
    {G::Moving, "mouse click", "put the cursor there"},
    {G::FretsAndEffects, "0 to 9", "fret on the string (1 then 2 makes fret 12)", true},
    {G::FretsAndEffects, "Space or -", "clear the note effect, then the fret", true},
    {G::FretsAndEffects, "x / *", "muted string / stop string"},
    {G::FretsAndEffects, "h p / \\", "hammer on, pull off, slide up, slide down"},
    {G::FretsAndEffects, "^ b r ~", "bend up, bend, release bend, vibrato"},
    {G::FretsAndEffects, "t s ( <", "tap, slap, soft, harmonic"},
    {G::FretsAndEffects, "{ w", "tremolo, whammy bar bend"},
    {G::FretsAndEffects, "Ctrl+D / Ctrl+U", "stroke down / up from here"},
    {G::FretsAndEffects, "Tab or Ctrl+I", "instrument change from here"},
    {G::FretsAndEffects, "Ctrl+T / Ctrl+O", "tempo change / volume change from here"},
    {G::FretsAndEffects, "Ctrl+Backspace", "clear the track effect"},
    {G::TextLines, "any character", "on a text line (Alt+B adds them): typed there"},
    {G::TextLines, "Backspace", "on a text line: erase the character to the left"},
    {G::TextLines, "Ctrl+N", "the chord at the cursor into the top text line"},
    {G::BarsAndSpace, "|", "bar line on / off right of the cursor"},
    {G::BarsAndSpace, "Ctrl+R / Ctrl+S", "repeat sign / repeat start sign"},
    {G::BarsAndSpace, "Ctrl+K", "staff break"},
    {G::BarsAndSpace, "Ins / Del", "shift this track right / left"},
    {G::BarsAndSpace, "Ctrl+Ins / Ctrl+Del", "insert / delete a column on all tracks"},
    {G::MarkingAndClipboard, "Ctrl+Z / Ctrl+Y", "undo / redo the last change", true},
    {G::MarkingAndClipboard, "F10", "mark on / off (then move to mark columns)"},
    {G::MarkingAndClipboard, "Ctrl+C / Ctrl+V", "copy the marked notes / paste them here"},
    {G::MarkingAndClipboard, "Alt+L", "title, author and comments"},
    {G::Tracks, "Alt+S / Alt+U", "strings / tuning of the track"},
    {G::Tracks, "Alt+I / Alt+V", "instrument / volume of the track"},
    {G::Tracks, "Alt+B", "blank text lines above and below the strings"},
    {G::Tracks, "Alt+T", "Track menu: add and delete tracks"},
    {G::Playback, "F5 / F6", "play this track / all tracks from the cursor", true},
    {G::Playback, "F8", "stop", true},
    {G::Playback, "Alt+M", "playback tempo"},
    {G::Playback, "F7", "loop the marked columns, else the bar"},
    {G::Playback, "Ctrl+Up / Ctrl+Down", "play 5 % faster / slower, also while playing"},
    {G::Playback, "F9", "metronome on / off, also while playing"},
    {G::Files, "F2 / F3", "save / open", true},
    {G::Files, "Alt+F", "File menu: new, save as, export, print, shell"},
    {G::Files, "Alt+X", "exit", true},
    {G::Files, "F1", "this help; Esc closes it", true},
};

// The renderers loop over this list, not over the enum, so a group left out of it would vanish
// from the help texts together with its rows. A new KeyGroup needs an entry here, a larger array
// size and a title in KeyGroupTitle.
constexpr std::array<KeyGroup, 8> kGroups = {
    G::Moving, G::FretsAndEffects, G::TextLines, G::BarsAndSpace, G::MarkingAndClipboard,
    G::Tracks, G::Playback,        G::Files,
};

// Counts the two leading blanks, so keys of up to 23 characters leave the action starting at
// column 26. The legend pads its samples to the same width to line up with the key rows.
constexpr int kKeyColumn = 26;  // width of the keys column in the help window

// Pads the keys to the column, but with at least one blank after them. "F8" makes 4 characters
// with the indent and is filled up to 26; a label of 24 characters would already make 26 and gets
// a 27th, so keys and action never run together.
std::string KeyLine(const KeyHelp& key) {
  std::string line = "  " + std::string(key.keys);
  line.resize(std::max<size_t>(line.size() + 1, kKeyColumn), ' ');
  return line + std::string(key.action);
}

// "Save ~a~s..." -> 'A' and "Save as".
char HotLetter(const std::string& name) {
  const size_t tilde = name.find('~');
  // Covers a name without a tilde and one that ends in its only tilde, where there is no letter to
  // read; the menu line then shows a question mark.
  if (tilde == std::string::npos || tilde + 1 >= name.size()) return '?';
  const char c = name[tilde + 1];
  // Only ASCII small letters are changed: 'a' is 97 and becomes 65, 'A'. Anything else passes
  // through as it is.
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
// Drops the tildes wherever they stand, but dots only at the end: "~O~pen..." becomes "Open",
// while "Stroke ~d~own (default)" keeps its bracket.
std::string Plain(const std::string& name) {
  std::string text;
  for (char c : name) {
    if (c != '~') text += c;
  }
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::vector<std::string> LegendLines(platform::FretStyle style, bool window_font) {
  std::vector<std::string> lines;
  lines.push_back(window_font
                      ? "How the window's font shows frets 10 to 24, ruler ticks and repeat signs"
                      : "How this terminal shows frets 10 to 24, ruler ticks and repeat signs");
  std::string tens = "  ";
  // The glyph code of a fret is 128 plus its number, so this row holds 138 to 147 and the next one
  // 148 to 152. Each glyph is a single byte, which is why resize can pad by character count.
  for (int fret = 10; fret <= 19; ++fret) tens += static_cast<char>(128 + fret);
  std::string twenties = "  ";
  for (int fret = 20; fret <= 24; ++fret) twenties += static_cast<char>(128 + fret);
  twenties.resize(kKeyColumn, ' ');
  tens.resize(kKeyColumn, ' ');
  lines.push_back(tens + "frets 10 to 19");
  lines.push_back(twenties + "frets 20 to 24");
  // The style is tested before window_font, so Plain would bring the reverse video lines even for
  // the window; that is why the window has to pass the circled style. With that style and the
  // window's font neither note is added.
  if (style == platform::FretStyle::Plain) {
    lines.push_back("  A fret above 9 shows its last digit: in reverse video for 10 to 19,");
    lines.push_back("  in a colour of its own for 20 to 24.");
  } else if (!window_font) {
    lines.push_back("  Boxes instead of circled numbers? Start with KORDEX_FRETS=plain.");
  }
  // The blanks also end the hex escapes. A hex digit directly after one would be read as part of
  // the same escape.
  std::string ticks = "  \xA0 \xA1 \xA2";
  ticks.resize(kKeyColumn, ' ');
  lines.push_back(ticks + "ruler ticks: beat, half beat, quarter beat");
  std::string repeat = "  \xA3 \xA4";
  repeat.resize(kKeyColumn, ' ');
  lines.push_back(repeat + "repeat sign (its lines, lines with dots)");
  std::string start = "  \xA5 \xA6";
  start.resize(kKeyColumn, ' ');
  lines.push_back(start + "repeat start sign (its lines, lines with dots)");
  return lines;
}

// The first page: the keys marked first, in table order.
std::vector<std::string> FirstPage() {
  // The page is two heading lines, the ten rows marked first and three closing lines, 15 in all.
  // Marking another row makes it longer, and HelpFirstPageLines follows by itself.
  std::vector<std::string> lines = {"Kordex: the keys to start with", ""};
  for (const KeyHelp& key : kKeys) {
    if (key.first) lines.push_back(KeyLine(key));
  }
  lines.push_back("");
  lines.push_back("  Alt and a menu's highlighted letter opens it; more below (PgDn).");
  lines.push_back("  The screen follows the terminal; kordex --screen 80x25 keeps it 80 x 25.");
  return lines;
}

}  // namespace

std::span<const KeyHelp> KeyHelpTable() {
  return kKeys;
}

std::span<const KeyGroup> KeyGroups() {
  return kGroups;
}

// The switch has no default, so a compiler can warn when a new group lacks a title. The return
// after it serves values outside the enum.
std::string_view KeyGroupTitle(KeyGroup group) {
  switch (group) {
    case G::Moving:
      return "Moving";
    case G::FretsAndEffects:
      return "Entering frets and effects";
    case G::TextLines:
      return "Text lines";
    case G::BarsAndSpace:
      return "Bars and space";
    case G::MarkingAndClipboard:
      return "Undo, marking and the clipboard";
    case G::Tracks:
      return "Tracks";
    case G::Playback:
      return "Playback";
    case G::Files:
      return "Files and help";
  }
  return "";
}

std::vector<std::string> MenuHotKeyLines(int width) {
  std::vector<std::string> lines;
  // The tree is built anew on each call and freed on return; the lines are copies and do not point
  // into it.
  const std::unique_ptr<TMenu> tree = BuildMenuTree();
  for (const TMenuItem& title : tree->items) {
    std::string line =
        "  Alt+" + std::string(1, HotLetter(title.name)) + "  " + Plain(title.name) + ":";
    // As wide as "  Alt+F  ". With the blank put before each entry, wrapped items start one column
    // to the right of the menu's title.
    const std::string indent(9, ' ');
    if (!title.subMenu) continue;
    bool first = true;
    // Goes one level deep: the Track Effect submenu shows up as the entry "C Track Effect",
    // without its own items.
    for (const TMenuItem& item : title.subMenu->items) {
      if (item.IsSeparator()) continue;
      std::string entry = std::string(1, HotLetter(item.name)) + " " + Plain(item.name);
      if (!first) line += ",";
      // The comma is already on the line, so a wrapped line ends with it. At width 74 the File
      // line is 67 characters long after "P Print,"; "M Export MIDI" would make it 67 + 1 + 13 =
      // 81 and moves to a new line. An entry is never split, even if it is wider than the width.
      if (static_cast<int>(line.size() + 1 + entry.size()) > width) {
        lines.push_back(line);
        line = indent;
      }
      line += " " + entry;
      first = false;
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> HelpText(platform::FretStyle style, bool window_font) {
  std::vector<std::string> lines = FirstPage();
  for (KeyGroup group : kGroups) {
    lines.push_back("");
    lines.push_back(std::string(KeyGroupTitle(group)));
    for (const KeyHelp& key : kKeys) {
      if (key.group == group) lines.push_back(KeyLine(key));
    }
  }
  lines.push_back("");
  lines.push_back("Menus (in an open menu, the highlighted letter chooses an item)");
  for (std::string& line : MenuHotKeyLines(74)) lines.push_back(std::move(line));
  lines.push_back("");
  for (std::string& line : LegendLines(style, window_font)) lines.push_back(std::move(line));
  lines.push_back("");
  lines.push_back("  Ctrl+Y inside an input line or the comments deletes the line.");
  return lines;
}

int HelpFirstPageLines() {
  // Counts the very lines that HelpText starts with, so the two cannot disagree.
  return static_cast<int>(FirstPage().size());
}

std::string KeyHelpMarkdown() {
  std::string text;
  for (KeyGroup group : kGroups) {
    text += "### " + std::string(KeyGroupTitle(group)) + "\n\n| Keys | Action |\n|---|---|\n";
    for (const KeyHelp& key : kKeys) {
      if (key.group != group) continue;
      std::string keys(key.keys);
      std::string escaped;
      for (char c : keys) {
        // In a Markdown table a bare | would end the cell, and a backslash or * could be taken as
        // markup. The key | comes out as \| here. Actions are written unescaped, so these
        // characters have to stay out of them.
        if (c == '|' || c == '\\' || c == '*') escaped += '\\';
        escaped += c;
      }
      text += "| " + escaped + " | " + std::string(key.action) + " |\n";
    }
    text += "\n";
  }
  text += "### Menus\n\n";
  // The large width keeps each menu on one line. A wrapped line would turn into a bullet of its
  // own, and substr(2) removes just the two blanks a menu's first line begins with.
  for (const std::string& line : MenuHotKeyLines(1000)) {
    text += "- " + line.substr(2) + "\n";
  }
  return text;
}
