// The one table of the editor's keys. The help window (F1), the README's key
// section and the manual page are all written from it, so they cannot drift
// apart from each other.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/fret_style.h"

enum class KeyGroup {
  Moving,
  FretsAndEffects,
  TextLines,
  BarsAndSpace,
  MarkingAndClipboard,
  Tracks,
  Playback,
  Files,
};

struct KeyHelp {
  KeyGroup group;
  std::string_view keys;    // "Ctrl+Left / Ctrl+Right"
  std::string_view action;  // "previous / next bar"
  bool first = false;       // among the keys a newcomer needs first
};

// Every key of the editor, group by group in KeyGroups() order.
std::span<const KeyHelp> KeyHelpTable();
// The groups in the order they are shown.
std::span<const KeyGroup> KeyGroups();
// "Moving", "Entering frets and effects", ...
std::string_view KeyGroupTitle(KeyGroup group);

// The menus' hot keys, read from the menu tree: one line per menu,
// "Alt+F  File: N New, O Open..., ...", wrapped to width with an indent.
std::vector<std::string> MenuHotKeyLines(int width);

// The help window's text, lines of screen characters (the program's glyph
// codes show frets, ticks and repeat signs as this terminal draws them): the
// first keys, every key by group, the menus' hot keys, and the legend for the
// fret style in use. With window_font the legend speaks of the desktop
// window's own font, which draws every glyph (pass the circled style).
std::vector<std::string> HelpText(platform::FretStyle style, bool window_font = false);
// How many lines of HelpText form its first page (the first keys).
int HelpFirstPageLines();

// The README's key section in Markdown, from the same table.
std::string KeyHelpMarkdown();

// The manual page's key section in roff (key_help_man.cpp), from the same
// table: a subsection per group, a tagged paragraph per key, the menus'
// hot keys.
std::string KeyHelpManPage();
