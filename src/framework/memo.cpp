// Memo editing over one string: lines end at CR LF (a lone CR or LF read
// from a record also ends a line, and is kept as it is), the cursor moves by
// offsets that never split a CR LF pair, and the view scrolls to keep the
// cursor in sight.
#include "framework/memo.h"

#include <algorithm>
#include <cstring>

#include "framework/scroll_bar.h"
#include "screen/key_codes.h"

namespace {

bool IsBreakChar(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

TMemo::TMemo(const TRect& bounds, TScrollBar* v_scroll_bar, uint16_t buf_size)
    : TView(bounds), vScrollBar(v_scroll_bar), bufSize(buf_size) {
  options |= ofSelectable | ofFirstClick;
  // The scroll bar reports its changes by broadcast, so the mask has to let broadcasts in.
  eventMask |= evBroadcast;
  state |= sfCursorVis;
  UpdateScrollBar();
}

// In "a\r\nb" offset 1 gives 2, but offset 2 gives 1, since the LF is then seen alone. At the end
// of the text the result is 0, which NextLineStart reads as no further line.
int TMemo::BreakLengthAt(int offset) const {
  const int n = static_cast<int>(text_.size());
  if (offset < 0 || offset >= n) return 0;
  const char c = text_[static_cast<size_t>(offset)];
  if (c == '\r') return offset + 1 < n && text_[static_cast<size_t>(offset + 1)] == '\n' ? 2 : 1;
  return c == '\n' ? 1 : 0;
}

// The pair is tested before the single character, so the offset after CR LF gives 2 and not 1.
int TMemo::BreakLengthBefore(int offset) const {
  if (offset >= 2 && text_[static_cast<size_t>(offset - 2)] == '\r' &&
      text_[static_cast<size_t>(offset - 1)] == '\n') {
    return 2;
  }
  return offset >= 1 && IsBreakChar(text_[static_cast<size_t>(offset - 1)]) ? 1 : 0;
}

int TMemo::LineStart(int offset) const {
  while (offset > 0 && !IsBreakChar(text_[static_cast<size_t>(offset - 1)])) --offset;
  return offset;
}

int TMemo::LineEnd(int offset) const {
  const int n = static_cast<int>(text_.size());
  while (offset < n && !IsBreakChar(text_[static_cast<size_t>(offset)])) ++offset;
  return offset;
}

// Returns -1 on the last line. A break at the very end still opens an empty line: in "a\r\n" the
// line from 0 ends at 1, the break is 2 long, and the result is 3.
int TMemo::NextLineStart(int offset) const {
  const int end = LineEnd(offset);
  const int brk = BreakLengthAt(end);
  return brk == 0 ? -1 : end + brk;
}

// Steps back over the break to the end of the previous line, then looks for that line's start. In
// "ab\r\ncd" offset 5 gives 4, then 2, then 0.
int TMemo::PrevLineStart(int offset) const {
  const int start = LineStart(offset);
  if (start == 0) return -1;
  return LineStart(start - BreakLengthBefore(start));
}

// Counts the starts found after offset 0, so an empty text has one line.
int TMemo::LineCount() const {
  int lines = 1;
  for (int p = 0; (p = NextLineStart(p)) >= 0;) ++lines;
  return lines;
}

TPoint TMemo::CursorPos() const {
  const int start = LineStart(cur_);
  int line = 0;
  for (int p = start; (p = PrevLineStart(p)) >= 0;) ++line;
  return {cur_ - start, line};
}

int TMemo::OffsetAt(int line, int column) const {
  int start = 0;
  for (int i = 0; i < line; ++i) {
    const int next = NextLineStart(start);
    if (next < 0) break;
    start = next;
  }
  return std::min(start + std::max(0, column), LineEnd(start));
}

void TMemo::SetText(std::string_view text) {
  text_ = std::string(text.substr(0, bufSize));
  cur_ = 0;
  goal_column_ = 0;
  delta_ = {0, 0};
  UpdateScrollBar();
  DrawView();
}

size_t TMemo::DataSize() {
  return sizeof(uint16_t) + bufSize;
}

// The record must have room for DataSize() bytes. With bufSize 10 and the text "abc", bytes 0 and
// 1 hold 3, the letters follow, and the last seven bytes are zeroed.
void TMemo::GetData(void* record) {
  auto* bytes = static_cast<uint8_t*>(record);
  const auto length = static_cast<uint16_t>(std::min<size_t>(text_.size(), bufSize));
  std::memcpy(bytes, &length, sizeof length);
  std::memcpy(bytes + sizeof length, text_.data(), length);
  std::memset(bytes + sizeof length + length, 0, static_cast<size_t>(bufSize - length));
}

void TMemo::SetData(const void* record) {
  const auto* bytes = static_cast<const uint8_t*>(record);
  uint16_t length = 0;
  std::memcpy(&length, bytes, sizeof length);
  // Limiting the stored length keeps the read inside the 2 + bufSize bytes of the record.
  length = std::min(length, bufSize);
  SetText(std::string_view(reinterpret_cast<const char*>(bytes + sizeof length), length));
}

void TMemo::UpdateScrollBar() {
  if (vScrollBar == nullptr) return;
  // The maximum is the first line shown when the last line sits on the bottom row: 30 lines in 10
  // rows give 20.
  const int rows = std::max(1, size.y);
  vScrollBar->SetParams(delta_.y, 0, std::max(0, LineCount() - rows), std::max(1, rows - 1), 1);
}

void TMemo::ScrollToCursor() {
  const TPoint pos = CursorPos();
  const int rows = std::max(1, size.y);
  const int cols = std::max(1, size.x);
  if (pos.y < delta_.y) delta_.y = pos.y;
  if (pos.y >= delta_.y + rows) delta_.y = pos.y - rows + 1;
  if (pos.x < delta_.x) delta_.x = pos.x;
  if (pos.x >= delta_.x + cols) delta_.x = pos.x - cols + 1;
  UpdateScrollBar();
}

void TMemo::CursorMoved(bool keep_goal_column) {
  // Vertical moves keep the goal column, so the cursor returns to it after crossing a short line;
  // other moves set it anew.
  if (!keep_goal_column) goal_column_ = CursorPos().x;
  ScrollToCursor();
  DrawView();
}

bool TMemo::InsertText(std::string_view chars) {
  // The characters go in whole or not at all, so Enter cannot leave half a CR LF in a nearly full
  // buffer.
  if (text_.size() + chars.size() > bufSize) return false;
  text_.insert(static_cast<size_t>(cur_), chars);
  cur_ += static_cast<int>(chars.size());
  return true;
}

void TMemo::DeleteRange(int from, int to) {
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  cur_ = from;
}

void TMemo::MoveVertically(int lines) {
  const TPoint pos = CursorPos();
  const int target = std::clamp(pos.y + lines, 0, LineCount() - 1);
  cur_ = OffsetAt(target, goal_column_);
}

// Returns false only for a key it has no use for, such as Esc. A key that changes nothing, such as
// Left at offset 0, still counts as handled.
bool TMemo::HandleKey(const TEvent& event) {
  const int n = static_cast<int>(text_.size());
  const int page = std::max(1, size.y - 1);
  bool keep_goal = false;
  switch (event.keyDown.keyCode) {
    case kb::Left:
      // Outside a break the length is 0, so max makes the step 1; across CR LF it is 2.
      if (cur_ > 0) cur_ -= std::max(1, BreakLengthBefore(cur_));
      break;
    case kb::Right:
      if (cur_ < n) cur_ += std::max(1, BreakLengthAt(cur_));
      break;
    case kb::Up:
      MoveVertically(-1);
      keep_goal = true;
      break;
    case kb::Down:
      MoveVertically(1);
      keep_goal = true;
      break;
    case kb::PgUp:
      MoveVertically(-page);
      keep_goal = true;
      break;
    case kb::PgDn:
      MoveVertically(page);
      keep_goal = true;
      break;
    case kb::Home:
      cur_ = LineStart(cur_);
      break;
    case kb::End:
      cur_ = LineEnd(cur_);
      break;
    case kb::CtrlHome:
    case kb::CtrlPgUp:
      cur_ = 0;
      break;
    case kb::CtrlEnd:
    case kb::CtrlPgDn:
      cur_ = n;
      break;
    case kb::Enter:
      InsertText("\r\n");
      break;
    case kb::Back:
      if (cur_ > 0) DeleteRange(cur_ - std::max(1, BreakLengthBefore(cur_)), cur_);
      break;
    case kb::Del:
      if (cur_ < n) DeleteRange(cur_, cur_ + std::max(1, BreakLengthAt(cur_)));
      break;
    case kb::CtrlY: {
      const int start = LineStart(cur_);
      const int end = LineEnd(cur_);
      // The last line has no break to remove, so only its text goes.
      DeleteRange(start, end + BreakLengthAt(end));
      break;
    }
    default: {
      const uint8_t c = event.keyDown.charCode;
      if (c < ' ' || c == 0x7F) return false;
      const char ch = static_cast<char>(c);
      InsertText(std::string_view(&ch, 1));
      break;
    }
  }
  CursorMoved(keep_goal);
  return true;
}

void TMemo::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // This comes before the sfSelected test so that the memo follows its bar while another view is
  // selected. The cursor keeps its offset, and the next key handled scrolls back to it.
  if (event.what == evBroadcast) {
    if (vScrollBar != nullptr && event.message.infoPtr == vScrollBar &&
        event.message.command == cmScrollBarChanged && vScrollBar->value != delta_.y) {
      delta_.y = vScrollBar->value;
      DrawView();
    }
    return;
  }
  if (!(state & sfSelected)) return;
  if (event.what == evMouseDown) {
    // Dragging keeps placing the cursor. A point above or below the view gives a line out of
    // sight, and CursorMoved then scrolls to it.
    do {
      const TPoint local = MakeLocal(event.mouse.where);
      const int line = std::clamp(delta_.y + local.y, 0, LineCount() - 1);
      cur_ = OffsetAt(line, delta_.x + std::max(0, local.x));
      CursorMoved(false);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    ClearEvent(event);
  } else if (event.what == evKeyDown && HandleKey(event)) {
    ClearEvent(event);
  }
}

void TMemo::Draw() {
  const uint8_t attr = GetColor(ThemeColor::MemoNormal);
  int start = OffsetAt(delta_.y, 0);
  // OffsetAt stops at the last line, so a delta_.y beyond the text needs this test to draw blank
  // rows instead.
  if (LineCount() <= delta_.y) start = -1;
  TDrawBuffer b;
  for (int row = 0; row < size.y; ++row) {
    b.MoveChar(0, ' ', attr, size.x);
    if (start >= 0) {
      const int end = LineEnd(start);
      const int from = start + delta_.x;
      if (from < end) {
        b.MoveStr(0,
                  std::string_view(text_).substr(static_cast<size_t>(from),
                                                 static_cast<size_t>(end - from)),
                  attr);
      }
      start = NextLineStart(start);
    }
    WriteLine(0, row, size.x, 1, b);
  }
  const TPoint pos = CursorPos();
  SetCursor(pos.x - delta_.x, pos.y - delta_.y);
}

void TMemo::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfSelected | sfFocused | sfActive)) DrawView();
}

void TMemo::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // A smaller view may no longer show the cursor, and the bar's page and maximum depend on the
  // height.
  ScrollToCursor();
}
