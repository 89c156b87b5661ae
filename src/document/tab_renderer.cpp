// Lays out the columns of the shown tracks one above the other with their
// note names, ruler, frets, effects, text lines and column signs, across the
// view's width. All tracks share one column layout: wherever any track needs
// an extra position for a note effect, every staff gets it, so the staffs
// always stay aligned.
#include "document/tab_renderer.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/column_sides.h"
#include "document/model/note_effects.h"
#include "document/page_systems.h"
#include "document/staff_layout.h"

namespace {

using tab_layout::kNoteNamePos;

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

// The last position a column can start at is one past the view's width (79
// at 80 x 25), and it can take four positions (repeat start, front effect,
// notes, back effect), so at most width - 1 columns appear and ColumnAtX
// never goes past position width + 5.
int MaxDrawnColumns(const TabImage& image) {
  return image.VisiblePositions - 1;
}

using column_sides::kBack;
using column_sides::kEffectSides;
using column_sides::kFront;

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
  TabImage& image;
  ViewDrawState& state;
  // Front/back side bits of every drawn column over all tracks, index k - LeftColumn.
  std::vector<uint8_t> sides;
  // Positions of ColumnAtX per system.
  int column_at_x_stride;
};

// The columns one staff area shows and where: the system's first and last
// column, the rows it is moved down by and its part of ColumnAtX.
struct SystemPlace {
  int first_column;
  int last_column;
  int row_offset;
  int column_at_x_offset;
};

void DrawSignLines(TabImage& image, int first_row, int last_row, int x, uint8_t glyph) {
  for (int r = first_row; r <= last_row; ++r) {
    WriteCharClipped(image, r, x, tab_attr::kBackground, glyph);
  }
}

// One staff area being drawn: the rows of the track's parts and the screen
// position x of the column drawn last. Each step writes one part of a column
// and moves x on by the positions it takes.
class StaffDrawer {
 public:
  StaffDrawer(DrawContext& ctx, const SystemPlace& place, int row, int x0, int track)
      : doc_(ctx.doc),
        place_(place),
        ctx_(ctx),
        image_(ctx.image),
        state_(ctx.state),
        track_(track),
        row_(row),
        x0_(x0),
        strings_(doc_.Strings[track]),
        first_string_(FirstString(strings_)),
        top_line_(doc_.BlankTop[track] ? 1 : 0),
        bottom_line_(doc_.BlankBottom[track] ? 1 : 0),
        ruler_(row + 6 - strings_ - top_line_),
        last_sign_row_(row + 6),
        dots_(strings_ == 4 ? row + 4 : row + 3),
        x_(x0 + 1) {}

  void Draw() {
    DrawNoteNames();
    int last_visible = state_.LastVisibleColumn;
    bool image_full = false;
    if (place_.first_column <= ColumnLimit && doc_.Cells[track_])
      image_full = DrawColumns(last_visible);
    // Past the end of the grid every free position counts as one more column, so
    // that scrolling right near column ColumnLimit does not move the picture.
    if (!image_full) last_visible += image_.VisiblePositions + 1 - x_;
    state_.LastVisibleColumn = static_cast<uint16_t>(last_visible);
  }

 private:
  void DrawNoteNames() {
    for (int s = first_string_; s <= 6; ++s) {
      int pitch = StandardTuning[s] + doc_.Tuning[track_][s];
      WriteText(image_, row_ + s, x0_, tab_attr::kBackground, NoteNames[(pitch % 12 + 12) % 12]);
    }
    DrawCapo();
  }

  // A capo shows in the note-name column of the ruler row: "C" and the fret
  // as frets are shown, one position also for 10 to 12 ("C2", "C12").
  void DrawCapo() {
    const uint8_t capo = std::min(doc_.Capo[track_], kMaxCapo);
    if (capo == 0) return;
    WriteCharClipped(image_, ruler_, x0_, tab_attr::kBackground, 'C');
    WriteCharClipped(image_, ruler_, x0_ + 1, tab_attr::kFret,
                     static_cast<uint8_t>(kFretBase + capo));
  }

  // Draws the columns from the system's first on until the image is full or
  // the system ends before the grid does (true) or the grid ends (false);
  // last_visible becomes the last column drawn.
  bool DrawColumns(int& last_visible) {
    const TrackCells& cells = *doc_.Cells[track_];
    const bool marking_here = doc_.Marking && track_ == doc_.CurTrack;
    const int mark_low = std::min<int>(doc_.MarkColumn, doc_.CurColumn);
    const int mark_high = std::max<int>(doc_.MarkColumn, doc_.CurColumn);
    bool need_bar_start = true;
    int bar_start = 1;

    const int last_column = std::min(place_.last_column, static_cast<int>(ColumnLimit));
    for (int k = place_.first_column; k <= last_column; ++k) {
      NextPosition(k);
      if (need_bar_start) {
        bar_start = doc_.BarStart(k);
        need_bar_start = false;
      }
      const TTabCell& cell = cells[k - 1];
      const uint8_t flag = doc_.ColumnFlags[k];
      const bool marked = marking_here && k >= mark_low && k <= mark_high;
      const uint8_t sides = ctx_.sides[k - doc_.LeftColumn];

      if (FlagKind(flag) == cfRepeatStart) DrawRepeatStart(k);
      if (sides & kFront) DrawFrontEffects(cell, k, marked);
      DrawNotes(cell, k, bar_start);
      if (k == doc_.CurColumn) DrawCursorColumn();
      if (marked) MarkStrings(x_);
      if (sides & kBack) DrawBackEffects(cell, k, marked);

      last_visible = k;
      if (x_ > image_.VisiblePositions) return true;

      if (EndsBar(flag)) {
        DrawBarEnd(flag, k);
        need_bar_start = true;
      }
    }
    return last_column < ColumnLimit;
  }

  // Moves to the next screen position, which belongs to column k.
  void NextPosition(int k) {
    ++x_;
    state_.ColumnAtX[static_cast<size_t>(place_.column_at_x_offset + x_)] =
        static_cast<uint16_t>(k);
  }

  void MarkStrings(int pos) {
    for (int s = first_string_; s <= 6; ++s)
      SetAttribute(image_, row_ + s, pos, tab_attr::kMarked, 1);
  }

  void DrawRepeatStart(int k) {
    DrawSignLines(image_, ruler_, last_sign_row_, x_, kRepeatStartLine);
    DrawSignLines(image_, dots_, dots_ + 1, x_, kRepeatStartDots);
    NextPosition(k);
  }

  void DrawFrontEffects(const TTabCell& cell, int k, bool marked) {
    if (platform::ScreenCell* column = ColumnCells(x_)) {
      const int stride = image_.Positions;
      platform::ScreenCell* strings = column + RowOffset(row_);
      for (int s = first_string_; s <= 6; ++s) {
        const uint8_t code = cell.Effect[s - 1];
        if (kEffectSides[code] & kFront) strings[s * stride] = {code, tab_attr::kEffect};
      }
    }
    if (marked) MarkStrings(x_);
    NextPosition(k);
  }

  // The column's own position: ruler tick, track effect, text lines and frets.
  // A position beyond the view's width shows nothing of it. The writes go
  // through pointers and strides held in locals: a character store may alias
  // any member, which would otherwise be read again after every store.
  void DrawNotes(const TTabCell& cell, int k, int bar_start) {
    platform::ScreenCell* column = ColumnCells(x_);
    if (column == nullptr) return;
    const int stride = image_.Positions;
    const int first_string = first_string_;
    platform::ScreenCell* origin = column + RowOffset(row_);
    const int top_row = 6 - strings_;
    const bool top_line = top_line_ != 0;
    const bool bottom_line = bottom_line_ != 0;
    const bool played = ctx_.playing && k == doc_.CurColumn;
    column[RowOffset(ruler_)] = {RulerTick(k - bar_start), tab_attr::kStringLine};
    origin[7 * stride] = {Shown(cell.TrackEffect), tab_attr::kSeparator};
    if (top_line) origin[top_row * stride] = {Shown(cell.TopLineChar), tab_attr::kText};
    for (int s = first_string; s <= 6; ++s) {
      const FretLook& look = kFretLooks[cell.Fret[s - 1]];
      origin[s * stride] = {look.ch, played ? look.attr_playing : look.attr};
    }
    if (bottom_line) origin[8 * stride] = {Shown(cell.BottomLineChar), tab_attr::kText};
  }

  // The cell of the image's first row at position x, from which RowOffset
  // reaches the other rows; nullptr when x lies outside the view's width.
  platform::ScreenCell* ColumnCells(int x) {
    if (x < 1 || x > image_.VisiblePositions) return nullptr;
    return &image_.At(1, x);
  }
  int RowOffset(int row) const { return (row - 1) * image_.Positions; }

  // The cursor column lights its ruler position and, on the cursor's track,
  // places the text cursor on the cursor's row.
  void DrawCursorColumn() {
    SetAttribute(image_, ruler_, x_, tab_attr::kBackground, 1);
    const bool cursor_track = track_ == doc_.CurTrack;
    const bool cursor_row_shown = doc_.CurRow >= 1 - top_line_ && doc_.CurRow <= 6 + bottom_line_;
    // A cursor column pushed past the view's edge places no cursor; the
    // next move right scrolls it back into view.
    if (cursor_track && cursor_row_shown && x_ <= image_.VisiblePositions) {
      state_.CursorPlaced = true;
      state_.CursorPos = x_;
      state_.CursorRow = doc_.CurRow == 0   ? row_ + 6 - strings_
                         : doc_.CurRow == 7 ? row_ + 8
                                            : row_ + doc_.CurRow;
    }
  }

  void DrawBackEffects(const TTabCell& cell, int k, bool marked) {
    if (platform::ScreenCell* column = ColumnCells(x_ + 1)) {
      const int stride = image_.Positions;
      platform::ScreenCell* strings = column + RowOffset(row_);
      for (int s = first_string_; s <= 6; ++s) {
        const uint8_t code = cell.Effect[s - 1];
        if (kEffectSides[code] & kBack) strings[s * stride] = {kBackMarks[code], tab_attr::kEffect};
      }
    }
    NextPosition(k);
    if (marked) MarkStrings(x_);
  }

  // The sign after a column that ends a bar: bar line, repeat sign with its
  // count, or staff break.
  void DrawBarEnd(uint8_t flag, int k) {
    NextPosition(k);
    const uint8_t kind = FlagKind(flag);
    if (kind == cfBarLine) {
      DrawSignLines(image_, ruler_, last_sign_row_, x_, kBarLine);
    } else if (kind == cfRepeat) {
      DrawSignLines(image_, ruler_, last_sign_row_, x_, kRepeatLines);
      WriteCharClipped(image_, ruler_, x_, tab_attr::kText,
                       static_cast<uint8_t>(kFretBase + (flag >> 4)));
      DrawSignLines(image_, dots_, dots_ + 1, x_, kRepeatDots);
    } else {
      DrawSignLines(image_, ruler_, last_sign_row_, x_, kStaffBreak);
    }
  }

  const TabDocument& doc_;
  const SystemPlace& place_;
  DrawContext& ctx_;
  TabImage& image_;
  ViewDrawState& state_;
  const int track_;
  const int row_;  // origin row of the staff area
  const int x0_;   // position of the note names
  const int strings_;
  const int first_string_;
  const int top_line_;     // 1 when the track shows its upper text line
  const int bottom_line_;  // 1 when the track shows its lower text line
  const int ruler_;
  const int last_sign_row_;
  const int dots_;  // upper row of the repeat dots
  int x_;
};

// Draws one staff area with its origin at row, note names at position x0.
void DrawTrack(DrawContext& ctx, const SystemPlace& place, int row, int x0, int track) {
  StaffDrawer(ctx, place, row, x0, track).Draw();
}

// Draws every area and separator of the first system moved down by the
// system's rows.
void DrawSystem(DrawContext& ctx, const StaffLayout& layout, const SystemPlace& place) {
  for (int row : layout.separators) DrawSeparator(ctx.image, row + place.row_offset);
  for (const StaffArea& area : layout.areas) {
    if (area.track != 0)
      DrawTrack(ctx, place, area.origin + place.row_offset, kNoteNamePos, area.track);
  }
}

// One system from LeftColumn until the view is full.
void DrawOneSystem(DrawContext& ctx, const StaffLayout& layout) {
  const TabDocument& doc = ctx.doc;
  const int drawable =
      std::max(0, std::min(MaxDrawnColumns(ctx.image), ColumnLimit - doc.LeftColumn + 1));
  ctx.sides.assign(static_cast<size_t>(std::max(drawable, 1)), 0);
  for (int i = 0; i < drawable; ++i) ctx.sides[i] = column_sides::OfColumn(doc, doc.LeftColumn + i);
  DrawSystem(ctx, layout, {doc.LeftColumn, ColumnLimit, 0, 0});
}

// The systems of a page, each ending at a bar end; those past the end of the
// grid stay blank.
void DrawPageOfSystems(DrawContext& ctx, const StaffLayout& layout) {
  const std::vector<SystemSpan> spans = PageSpans(ctx.doc, ctx.doc.LeftColumn, layout.systems,
                                                  ctx.image.VisiblePositions, &ctx.sides);
  ctx.state.PageLastColumn = spans.empty() ? 0 : spans.back().last;
  for (size_t i = 0; i < spans.size(); ++i) {
    const int system = static_cast<int>(i);
    DrawSystem(ctx, layout,
               {spans[i].first, spans[i].last, system * layout.system_pitch,
                system * ctx.column_at_x_stride});
  }
}

}  // namespace

void DrawTablature(const TabDocument& doc, bool playing, TabImage& image, ViewDrawState& state) {
  const StaffLayout layout = LayOutStaffs(doc, doc.TopTrack, image.VisibleRows);
  FillImage(image);
  state.CursorPlaced = false;
  state.ColumnAtXStride = image.VisiblePositions + 8;
  state.ColumnAtX.assign(static_cast<size_t>(state.ColumnAtXStride * layout.systems), 0);

  DrawContext ctx{doc, playing, image, state, {}, state.ColumnAtXStride};
  state.PageLastColumn = 0;
  if (layout.systems > 1) {
    DrawPageOfSystems(ctx, layout);
  } else {
    DrawOneSystem(ctx, layout);
  }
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
