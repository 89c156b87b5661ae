// Lays out the columns of two tracks side by side with their note names,
// ruler, frets, effects, text lines and column signs. All tracks share one
// column layout: wherever any track needs an extra position for a note effect,
// every staff gets it, so the two staffs always stay aligned.
#include "document/tab_renderer.h"

#include <algorithm>
#include <array>

#include "document/model/note_effects.h"

namespace {

using tab_layout::kLowerStaffRow;
using tab_layout::kNoteNamePos;
using tab_layout::kUpperStaffRow;

// Glyphs of the screen font that the picture uses.
constexpr uint8_t kTickBeat = 160;     // tall tick, first column of each beat
constexpr uint8_t kTickHalf = 161;     // medium tick, half beat
constexpr uint8_t kTickQuarter = 162;  // short tick, the other sixteenths
constexpr uint8_t kRepeatLines = 163;
constexpr uint8_t kRepeatDots = 164;
constexpr uint8_t kRepeatStartLine = 165;
constexpr uint8_t kRepeatStartDots = 166;
constexpr uint8_t kBarLine = 179;
constexpr uint8_t kStaffBreak = 186;

// The last position a column can start at is 79, and it can take four
// positions (repeat start, front effect, notes, back effect), so at most 77
// columns appear and ColumnAtX never goes past position 83.
constexpr int kMaxDrawnColumns = 77;

// Where a note effect is drawn relative to its note, and the mark it draws
// behind it, looked up per code so each test stays one table read.
enum : uint8_t { kNoSide = 0, kFront = 1, kBack = 2 };

constexpr std::array<uint8_t, 256> MakeEffectSides() {
  std::array<uint8_t, 256> sides{};
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    sides[code] = (IsFrontEffect(c) ? kFront : kNoSide) | (IsBackEffect(c) ? kBack : kNoSide);
  }
  return sides;
}
constexpr std::array<uint8_t, 256> kEffectSides = MakeEffectSides();

constexpr std::array<uint8_t, 256> MakeBackMarks() {
  std::array<uint8_t, 256> marks{};
  for (int code = 0; code < 256; ++code) marks[code] = BackEffectMark(static_cast<uint8_t>(code));
  return marks;
}
constexpr std::array<uint8_t, 256> kBackMarks = MakeBackMarks();

// How each fret byte looks on its string line: character, attribute, and the
// attribute while the column is being played.
struct FretLook {
  uint8_t ch;
  uint8_t attr;
  uint8_t attr_playing;
};

constexpr std::array<FretLook, 256> MakeFretLooks() {
  std::array<FretLook, 256> looks{};
  for (int f = 0; f < 256; ++f) looks[f] = {'?', tab_attr::kInvalid, tab_attr::kInvalid};
  looks[kFretNone] = {'-', tab_attr::kStringLine, tab_attr::kStringLine};
  looks[kFretMuted] = {'x', tab_attr::kEffect, tab_attr::kEffectPlaying};
  looks[kFretStop] = {'*', tab_attr::kEffect, tab_attr::kEffectPlaying};
  for (int f = kFretBase; f <= kFretBase + 31; ++f) {
    looks[f] = {static_cast<uint8_t>(f), tab_attr::kFret, tab_attr::kFretPlaying};
  }
  return looks;
}
constexpr std::array<FretLook, 256> kFretLooks = MakeFretLooks();

constexpr uint8_t RulerTick(int offset_in_bar) {
  switch (offset_in_bar % 4) {
    case 0:
      return kTickBeat;
    case 2:
      return kTickHalf;
    default:
      return kTickQuarter;
  }
}

// A zero byte in a cell means "empty" and shows as a blank position.
constexpr uint8_t Shown(uint8_t ch) {
  return ch == 0 ? ' ' : ch;
}

int FirstString(int strings) {
  return std::max(1, 7 - strings);
}

// Everything both staff areas share for one drawing.
struct DrawContext {
  const TabDocument& doc;
  bool playing;
  ScreenBuf& image;
  ViewDrawState& state;
  // Front/back side bits of every drawn column over all tracks, index k - LeftColumn.
  std::array<uint8_t, kMaxDrawnColumns> sides;
};

// Side bits of column k over the strings each track has, shown or not.
uint8_t ColumnEffectSides(const TabDocument& doc, int k) {
  uint8_t sides = kNoSide;
  for (int m = 1; m <= doc.TrackCount; ++m) {
    if (!doc.Cells[m]) continue;
    const TTabCell& cell = doc.CellAt(m, k);
    for (int s = FirstString(doc.Strings[m]); s <= 6; ++s)
      sides |= kEffectSides[cell.Effect[s - 1]];
  }
  return sides;
}

void DrawSignLines(ScreenBuf& image, int first_row, int last_row, int x, uint8_t glyph) {
  for (int r = first_row; r <= last_row; ++r) {
    WriteCharClipped(image, r, x, tab_attr::kBackground, glyph);
  }
}

void DrawTrack(DrawContext& ctx, int row, int x0, int track) {
  const TabDocument& doc = ctx.doc;
  ScreenBuf& image = ctx.image;
  ViewDrawState& state = ctx.state;
  const int strings = doc.Strings[track];
  const int first_string = FirstString(strings);
  const int top_line = doc.BlankTop[track] ? 1 : 0;
  const int bottom_line = doc.BlankBottom[track] ? 1 : 0;
  const int ruler = row + 6 - strings - top_line;
  const int last_sign_row = row + 6;
  const int dots = strings == 4 ? row + 4 : row + 3;  // upper row of the repeat dots

  state.ColumnAtX.fill(0);
  for (int s = first_string; s <= 6; ++s) {
    int pitch = StandardTuning[s] + doc.Tuning[track][s];
    WriteText(image, row + s, x0, tab_attr::kBackground, NoteNames[(pitch % 12 + 12) % 12]);
  }

  int x = x0 + 1;
  int last_visible = state.LastVisibleColumn;
  bool image_full = false;
  if (doc.LeftColumn <= ColumnLimit && doc.Cells[track]) {
    const TrackCells& cells = *doc.Cells[track];
    const bool marking_here = doc.Marking && track == doc.CurTrack;
    const int mark_low = std::min<int>(doc.MarkColumn, doc.CurColumn);
    const int mark_high = std::max<int>(doc.MarkColumn, doc.CurColumn);
    const bool cursor_track = track == doc.CurTrack;
    const bool cursor_row_shown = doc.CurRow >= 1 - top_line && doc.CurRow <= 6 + bottom_line;
    bool need_bar_start = true;
    int bar_start = 1;

    auto mark_strings = [&](int pos) {
      for (int s = first_string; s <= 6; ++s)
        SetAttribute(image, row + s, pos, tab_attr::kMarked, 1);
    };

    for (int k = doc.LeftColumn; k <= ColumnLimit; ++k) {
      ++x;
      state.ColumnAtX[x] = k;
      if (need_bar_start) {
        bar_start = doc.BarStart(k);
        need_bar_start = false;
      }
      const TTabCell& cell = cells[k - 1];
      const uint8_t flag = doc.ColumnFlags[k];
      const uint8_t kind = FlagKind(flag);
      const bool marked = marking_here && k >= mark_low && k <= mark_high;
      const uint8_t sides = ctx.sides[k - doc.LeftColumn];

      if (kind == cfRepeatStart) {
        DrawSignLines(image, ruler, last_sign_row, x, kRepeatStartLine);
        DrawSignLines(image, dots, dots + 1, x, kRepeatStartDots);
        ++x;
        state.ColumnAtX[x] = k;
      }

      if (sides & kFront) {
        for (int s = first_string; s <= 6; ++s) {
          uint8_t code = cell.Effect[s - 1];
          if (kEffectSides[code] & kFront)
            WriteCharClipped(image, row + s, x, tab_attr::kEffect, code);
        }
        if (marked) mark_strings(x);
        ++x;
        state.ColumnAtX[x] = k;
      }

      WriteCharClipped(image, ruler, x, tab_attr::kStringLine, RulerTick(k - bar_start));
      WriteCharClipped(image, row + 7, x, tab_attr::kSeparator, Shown(cell.TrackEffect));
      if (top_line)
        WriteCharClipped(image, row + 6 - strings, x, tab_attr::kText, Shown(cell.TopLineChar));
      const bool played = ctx.playing && k == doc.CurColumn;
      for (int s = first_string; s <= 6; ++s) {
        const FretLook& look = kFretLooks[cell.Fret[s - 1]];
        WriteCharClipped(image, row + s, x, played ? look.attr_playing : look.attr, look.ch);
      }
      if (bottom_line)
        WriteCharClipped(image, row + 8, x, tab_attr::kText, Shown(cell.BottomLineChar));

      if (k == doc.CurColumn) {
        SetAttribute(image, ruler, x, tab_attr::kBackground, 1);
        // A cursor column pushed past the view's edge places no cursor; the
        // next move right scrolls it back into view.
        if (cursor_track && cursor_row_shown && x <= ScreenBuf::kVisiblePositions) {
          state.CursorPlaced = true;
          state.CursorPos = x;
          state.CursorRow = doc.CurRow == 0   ? row + 6 - strings
                            : doc.CurRow == 7 ? row + 8
                                              : row + doc.CurRow;
        }
      }
      if (marked) mark_strings(x);

      if (sides & kBack) {
        for (int s = first_string; s <= 6; ++s) {
          uint8_t code = cell.Effect[s - 1];
          if (kEffectSides[code] & kBack) {
            WriteCharClipped(image, row + s, x + 1, tab_attr::kEffect, kBackMarks[code]);
          }
        }
        ++x;
        state.ColumnAtX[x] = k;
        if (marked) mark_strings(x);
      }

      last_visible = k;
      if (x > ScreenBuf::kVisiblePositions) {
        image_full = true;
        break;
      }

      if (EndsBar(flag)) {
        ++x;
        state.ColumnAtX[x] = k;
        if (kind == cfBarLine) {
          DrawSignLines(image, ruler, last_sign_row, x, kBarLine);
        } else if (kind == cfRepeat) {
          DrawSignLines(image, ruler, last_sign_row, x, kRepeatLines);
          WriteCharClipped(image, ruler, x, tab_attr::kText,
                           static_cast<uint8_t>(kFretBase + (flag >> 4)));
          DrawSignLines(image, dots, dots + 1, x, kRepeatDots);
        } else {
          DrawSignLines(image, ruler, last_sign_row, x, kStaffBreak);
        }
        need_bar_start = true;
      }
    }
  }
  // Past the end of the grid every free position counts as one more column, so
  // that scrolling right near column ColumnLimit does not move the picture.
  if (!image_full) last_visible += ScreenBuf::kVisiblePositions + 1 - x;
  state.LastVisibleColumn = static_cast<uint16_t>(last_visible);
}

}  // namespace

void DrawTablature(const TabDocument& doc, bool playing, ScreenBuf& image, ViewDrawState& state) {
  ClearImage(image);
  state.CursorPlaced = false;

  DrawContext ctx{doc, playing, image, state, {}};
  const int drawable = std::min(kMaxDrawnColumns, ColumnLimit - doc.LeftColumn + 1);
  for (int i = 0; i < drawable; ++i) ctx.sides[i] = ColumnEffectSides(doc, doc.LeftColumn + i);

  DrawTrack(ctx, kUpperStaffRow, kNoteNamePos, doc.TopTrack);
  if (doc.TrackCount > 1) DrawTrack(ctx, kLowerStaffRow, kNoteNamePos, doc.TopTrack + 1);
}

FrameUpdates TakeFrameUpdates(const TabDocument& doc, ViewDrawState& state) {
  FrameUpdates updates;
  if (doc.TrackCount != state.DrawnTrackCount) {
    updates.TrackRangeChanged = true;
    state.DrawnTrackCount = doc.TrackCount;
  }
  if (doc.CurTrack != state.DrawnTrack) {
    updates.TrackChanged = true;
    state.DrawnTrack = doc.CurTrack;
  }
  if (ColumnLimit != state.DrawnColumnLimit) {
    updates.ColumnRangeChanged = true;
    state.DrawnColumnLimit = ColumnLimit;
  }
  if (doc.CurColumn != state.DrawnColumn) {
    updates.ColumnChanged = true;
    state.DrawnColumn = doc.CurColumn;
  }
  return updates;
}

std::string TrackIndicatorText(int track) {
  return "Track: " + std::to_string(track);
}

std::string BarIndicatorText(int bar_number) {
  std::string number = std::to_string(bar_number);
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  return "Bar: " + number;
}

std::string BarIndicatorText(const TabDocument& doc) {
  return BarIndicatorText(doc.BarNumber(doc.CurColumn));
}
