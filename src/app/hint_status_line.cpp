// The status line's item sets and hints. The arrows and the Enter symbol are
// code page 437 characters: 18h up, 19h down, 1Bh left, 1Ah right, and
// 11h C4h D9h drawn together as an Enter key.
#include "app/hint_status_line.h"

#include <vector>

#include "app/commands.h"
#include "app/hints.h"
#include "document/model/chord_name.h"
#include "framework/commands.h"
#include "framework/hot_key.h"

namespace {

// Drawn like an item, with a space before it, up to the last column.
constexpr std::string_view kHelpItem = "~F1~ Help";
// Counts the blank in front and leaves out the tildes, which only mark the highlighted part.
constexpr int kHelpWidth = 8;  // " F1 Help"
// A line this wide has room for the chord or for "F1 Help", not both.
constexpr int kNarrowLine = 80;

// The dragging context lies inside the range of the menus' set, so its set stands first for a
// lookup that takes the first match. Its items carry command 0: they only name keys.
std::vector<TStatusDef> ItemSets() {
  const std::string arrows = "\x18\x19\x1B\x1A";
  const std::string enter = "\x11\xC4\xD9";
  return {
      TStatusDef{hcDragging,
                 hcDragging,
                 {{"~" + arrows + "~ Move", 0, 0},
                  {"~Shift+" + arrows + "~ Resize", 0, 0},
                  {"~" + enter + "~ Done", 0, 0},
                  {"~Esc~ Cancel", 0, 0}}},
      TStatusDef{hcNoContext, hcLastOfMenus, {{"~Alt+X~ Exit", 0, cmExit}}},
      TStatusDef{hcTablature,
                 hcLastOfTablature,
                 {{"~Alt+X~ Exit", 0, cmExit},
                  {"~F3~ Open", 0, cmOpen},
                  {"~F2~ Save", 0, cmSave},
                  {"~F5~ Play", 0, cmPlay},
                  {"~F6~ Play all tracks", 0, cmPlayAll},
                  {"~F8~ Stop", 0, cmStop}}},
  };
}

}  // namespace

// With a 3-character chord, a line of 80 gives the chord column 76 and hides the help. A line of
// 100 whose items end at 70 gives chord 88 and help 92. Without a chord, help stands at width - 8.
StatusRightEnd LayOutRightEnd(int width, int items_end, size_t chord_length) {
  const int help = width - kHelpWidth;
  if (chord_length == 0) return {-1, help};
  const int chord_width = static_cast<int>(chord_length) + 1;
  if (width > kNarrowLine && help - chord_width >= items_end) return {help - chord_width, help};
  return {width - chord_width, -1};
}

THintStatusLine::THintStatusLine(const TRect& bounds, std::function<std::string()> chord_at_cursor,
                                 std::function<PracticeStatusText()> practice_status)
    : TStatusLine(bounds, ItemSets()),
      chord_at_cursor_(std::move(chord_at_cursor)),
      practice_status_(std::move(practice_status)) {}

std::string THintStatusLine::Hint(uint16_t help_ctx) {
  return std::string(HintFor(help_ctx));
}

// Adds up the items as drawn, with two further columns for each one. The layout relies on this
// matching the base class's drawing, or the right end would cover the items.
int THintStatusLine::ItemsEnd() const {
  int x = 0;
  if (const std::vector<TStatusItem>* items = Items()) {
    for (const TStatusItem& item : *items) x += CStrLen(item.text) + 2;
  }
  return x;
}

StatusRightEnd THintStatusLine::RightEnd() const {
  if (HelpCtx() < hcTablature) return {};
  const StatusRightEnd end = LayOutRightEnd(size.x, ItemsEnd(), chord_.size());
  bool alone = false;
  // Both conditions are needed: alone is also set when even the brief text finds no room, and then
  // the chord and the help stay.
  if (PracticeColumn(end, alone) >= 0 && alone) return {};
  return end;
}

// end must be the plain result of LayOutRightEnd, not of RightEnd(), which itself calls this
// method. With the chord at column 108, a full text of 20 characters starts at 86; a brief one of
// 10 in a line of 80 starts at 69.
int THintStatusLine::PracticeColumn(const StatusRightEnd& end, bool& alone) const {
  alone = false;
  if (HelpCtx() < hcTablature || practice_.brief.empty()) return -1;
  if (size.x > kNarrowLine) {
    const int left = end.chord >= 0 ? end.chord : end.help;
    // Two blanks part it from what stands right of it.
    const int at = left - static_cast<int>(practice_.full.size()) - 2;
    if (at >= ItemsEnd()) return at;
  }
  alone = true;
  const int at = size.x - static_cast<int>(practice_.brief.size()) - 1;
  // A brief text that would run into the items is not shown at all, so callers must test the
  // column before they use alone.
  return at >= ItemsEnd() ? at : -1;
}

void THintStatusLine::UpdatePractice() {
  PracticeStatusText text = practice_status_ ? practice_status_() : PracticeStatusText{};
  // Redraws only on a real change, so frequent calls during playback cost little.
  if (text == practice_) return;
  practice_ = std::move(text);
  DrawView();
}

void THintStatusLine::DrawPractice(const StatusRightEnd& end) {
  bool alone = false;
  const int at = PracticeColumn(end, alone);
  if (at < 0) return;
  const std::string& text = alone ? practice_.brief : practice_.full;
  const uint8_t normal = GetColor(ThemeColor::StatusNormal);
  // The full text gets a blank on both sides, filling the cells up to the chord or help. The brief
  // one ends in the last column and has only the blank in front.
  WriteChar(at, 0, ' ', normal, static_cast<int>(text.size()) + (alone ? 1 : 2));
  WriteStr(at + 1, 0, text, normal);
}

void THintStatusLine::UpdateChord() {
  std::string chord = chord_at_cursor_ ? chord_at_cursor_() : std::string();
  // Cut before the comparison; otherwise an overlong name would differ from the stored one each
  // time and force a redraw on every call.
  if (chord.size() > kLongestChordName) chord.resize(kLongestChordName);
  if (chord == chord_) return;
  chord_ = std::move(chord);
  DrawView();
}

void THintStatusLine::Draw() {
  TStatusLine::Draw();
  const uint8_t normal = GetColor(ThemeColor::StatusNormal);
  const StatusRightEnd end = RightEnd();
  // Lays the line out afresh instead of passing end, because RightEnd() has already dropped the
  // chord and help columns when the practice text stands alone.
  if (HelpCtx() >= hcTablature) DrawPractice(LayOutRightEnd(size.x, ItemsEnd(), chord_.size()));
  if (end.chord >= 0) {
    WriteChar(end.chord, 0, ' ', normal, static_cast<int>(chord_.size()) + 1);
    WriteStr(end.chord + 1, 0, chord_, normal);
  }
  if (end.help < 0) return;
  WriteChar(end.help, 0, ' ', normal, kHelpWidth);
  WriteCStr(end.help + 1, 0, kHelpItem, normal, GetColor(ThemeColor::StatusShortcut));
}

void THintStatusLine::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    // Brings the help context up to date first, since RightEnd() depends on it to tell whether the
    // help is shown.
    Update();
    const int x = RightEnd().help;
    const TPoint at = MakeLocal(event.mouse.where);
    // A hidden help has column -1, which every click would lie right of, hence the x >= 0 test.
    if (x >= 0 && at.y == 0 && at.x >= x) {
      ClearEvent(event);
      PutEvent(CommandEvent(cmHelp));
      return;
    }
  }
  TStatusLine::HandleEvent(event);
}
