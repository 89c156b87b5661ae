// Frets 2, 12 and 22 drawn by the renderer and shown through the terminal's
// attribute rules in the plain style: in every state a fret cell can be in
// (normal, marked, played, under the cursor) the three look different from
// each other, on a 256-colour xterm and on the Linux console (8 colours, no
// underline with colour).
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "document/model/tab_document.h"
#include "document/tab_draw_state.h"
#include "document/tab_renderer.h"
#include "screen/cell_look.h"

namespace {

using platform::CellLook;
using platform::FretStyle;
using platform::TerminalAbilities;

constexpr int kFrets[] = {2, 12, 22};

struct Terminal {
  const char* name;
  TerminalAbilities abilities;
};
constexpr Terminal kTerminals[] = {
    {"xterm-256color", {true, true}},
    {"linux", {false, false}},
};

enum class State { Normal, Marked, Played, Cursor };
constexpr State kStates[] = {State::Normal, State::Marked, State::Played, State::Cursor};

// What a viewer sees of one cell: glyph, colours, brightness, underline.
using Seen = std::tuple<char32_t, int, int, bool, bool>;

Seen SeenOf(const CellLook& look, bool under_block_cursor) {
  int fg = look.ShownForeground();
  int bg = look.ShownBackground();
  if (under_block_cursor) std::swap(fg, bg);
  return {look.ch, fg, bg, look.bold, look.underline};
}

// Draws the song with the three frets on string 6 of columns 1 to 3 and
// returns the looks of the fret cells, the cell at `column` in `state`.
std::vector<Seen> Draw(State state, int column, const TerminalAbilities& abilities) {
  TabDocument doc;
  InitFreshDocument(doc);
  for (int i = 0; i < 3; ++i)
    doc.CellAt(1, i + 1).Fret[5] = static_cast<uint8_t>(kFretBase + kFrets[i]);
  doc.CurColumn = static_cast<int16_t>(column);
  doc.CurRow = state == State::Cursor ? 6 : 1;
  if (state == State::Marked) {
    doc.Marking = true;
    doc.MarkColumn = 1;
    doc.CurColumn = 3;
  }
  TabImage image;
  ViewDrawState draw_state;
  DrawTablature(doc, state == State::Played, image, draw_state);
  const platform::GlyphTable glyphs = platform::BuildGlyphTable(false, FretStyle::Plain);
  std::vector<Seen> seen;
  for (int fret : kFrets) {
    for (const platform::ScreenCell& cell : image.Cells) {
      if (cell.ch != kFretBase + fret) continue;
      seen.push_back(SeenOf(platform::LookOfCell(cell, glyphs, FretStyle::Plain, abilities),
                            state == State::Cursor));
    }
  }
  return seen;
}

TEST(RendererPlainFrets, TwoTwelveAndTwentyTwoDifferInEveryStateOnEveryTerminal) {
  for (const Terminal& terminal : kTerminals) {
    for (State state : kStates) {
      // Fret i in the state: for the played column and the cursor, the
      // cursor stands on fret i's column.
      std::vector<Seen> same_state;
      for (int i = 0; i < 3; ++i) {
        const std::vector<Seen> drawn = Draw(state, i + 1, terminal.abilities);
        ASSERT_EQ(drawn.size(), 3u);
        same_state.push_back(drawn[static_cast<size_t>(i)]);
        EXPECT_EQ(std::get<0>(drawn[static_cast<size_t>(i)]), U'2') << "the units digit";
      }
      const std::set<Seen> distinct(same_state.begin(), same_state.end());
      EXPECT_EQ(distinct.size(), 3u) << terminal.name << " state " << static_cast<int>(state);
    }
  }
}

TEST(RendererPlainFrets, TheLinuxConsoleGetsNoUnderlineAndEightColours) {
  for (const Seen& seen : Draw(State::Normal, 1, kTerminals[1].abilities)) {
    EXPECT_FALSE(std::get<4>(seen));
    EXPECT_LT(std::get<1>(seen), 8);
    EXPECT_LT(std::get<2>(seen), 8);
    EXPECT_TRUE(std::get<3>(seen)) << "light green and yellow are bold there";
  }
}

TEST(RendererPlainFrets, TheCircledStyleMarksNothing) {
  const platform::GlyphTable glyphs = platform::BuildGlyphTable(true, FretStyle::Circled);
  const CellLook look = platform::LookOfCell({static_cast<uint8_t>(kFretBase + 12), 0x1A}, glyphs,
                                             FretStyle::Circled, kTerminals[0].abilities);
  EXPECT_EQ(look.ch, U'\u246B');
  EXPECT_FALSE(look.reverse);
  EXPECT_FALSE(look.underline);
}

}  // namespace
