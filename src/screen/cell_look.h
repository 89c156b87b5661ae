// What the terminal is asked to show for one screen cell: the character and
// its colours and attributes. The VGA attribute gives the colours; with 8
// colours a bright foreground becomes bold and a bright background loses its
// brightness. In the plain fret style the frets 10 to 19 are reversed, and
// 20 to 24 take a colour that is neither the cell's foreground nor its
// background (underlined too where the terminal can underline in colour).
#pragma once

#include "screen/glyphs.h"
#include "screen/screen_image.h"

namespace platform {

// What the terminal can do with attributes.
struct TerminalAbilities {
  bool sixteen_colours = true;        // 16 x 16 colour pairs; else 8 colours with bold
  bool underline_with_colour = true;  // false where ncv forbids underline with colour
};

struct CellLook {
  char32_t ch = U' ';
  int foreground = 7;  // VGA colour 0..15 (0..7 with 8 colours)
  int background = 0;
  bool bold = false;
  bool reverse = false;
  bool underline = false;

  // The colours a viewer sees once reverse video is applied.
  int ShownForeground() const { return reverse ? background : foreground; }
  int ShownBackground() const { return reverse ? foreground : background; }
};

CellLook LookOfCell(const ScreenCell& cell, const GlyphTable& glyphs, FretStyle style,
                    const TerminalAbilities& abilities);

}  // namespace platform
