// The attribute rules of the terminal back end, kept free of curses so that
// tests can look at every cell state.
#include "screen/cell_look.h"

namespace platform {
namespace {

// The colour of frets 20 to 24: yellow, else red, else magenta, whichever
// differs from both colours of the cell (compared without brightness, as an
// 8-colour terminal shows them).
int TwentiesColour(int foreground, int background) {
  for (int colour : {6, 4, 5, 2}) {
    if (colour != (foreground & 7) && colour != (background & 7)) return colour;
  }
  return 6;
}

}  // namespace

CellLook LookOfCell(const ScreenCell& cell, const GlyphTable& glyphs, FretStyle style,
                    const TerminalAbilities& abilities) {
  CellLook look;
  look.ch = glyphs[cell.ch];
  int foreground = cell.attr & 0x0F;
  int background = cell.attr >> 4;
  switch (FretMarkOf(cell.ch, style)) {
    case FretMark::None:
      break;
    case FretMark::Tens:
      look.reverse = true;
      break;
    case FretMark::Twenties:
      foreground = TwentiesColour(foreground, background) | (foreground & 8);
      look.underline = abilities.underline_with_colour;
      break;
  }
  if (abilities.sixteen_colours) {
    look.foreground = foreground;
    look.background = background;
  } else {
    look.foreground = foreground & 7;
    look.background = background & 7;
    look.bold = (foreground & 8) != 0;
  }
  return look;
}

}  // namespace platform
