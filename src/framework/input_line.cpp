// Input line editing: cursor movement, insert and overwrite, deleting,
// selection by mouse and select-all on focus, scrolling a long text, and the
// length-prefixed data record.
#include "framework/input_line.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "screen/key_codes.h"
#include "screen/key_decoder.h"

namespace {

// Edits one string through a cursor, a scroll position and a selection. HandleEvent acts only
// while the view is selected: the mouse branch tracks the button, and the handled keys change the
// text or cursor and then share a tail that drops the selection, corrects the scroll position and
// redraws. SetText, SetData and a change of selected state go through SelectAll, which sets all
// three anew. Text starts at column 1, since the two end columns are kept for the scroll marks.
constexpr uint8_t kLeftMark = 0x11;
constexpr uint8_t kRightMark = 0x10;

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int max_len)
    : TView(bounds), MaxLen(std::clamp(max_len, 0, kMaxInputLength)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
  eventMask |= evPaste;
}

namespace {

// Bytes of the record's length field: one up to 255 characters, else two.
size_t LengthBytes(int max_len) {
  return max_len > 255 ? 2 : 1;
}

}  // namespace

size_t TInputLine::DataSize() {
  // MaxLen 80 gives 81 bytes, MaxLen 300 gives 302.
  return static_cast<size_t>(MaxLen) + LengthBytes(MaxLen);
}

void TInputLine::GetData(void* record) {
  auto* bytes = static_cast<uint8_t*>(record);
  // Data is public and can be longer than MaxLen; the cut keeps the copy inside the record.
  const size_t n = std::min(Data.size(), static_cast<size_t>(MaxLen));
  const size_t prefix = LengthBytes(MaxLen);
  // Low byte first: a length of 300 is stored as 44, 1.
  bytes[0] = static_cast<uint8_t>(n & 0xFF);
  if (prefix == 2) bytes[1] = static_cast<uint8_t>(n >> 8);
  std::memcpy(bytes + prefix, Data.data(), n);
  std::memset(bytes + prefix + n, 0, static_cast<size_t>(MaxLen) - n);
}

void TInputLine::SetData(const void* record) {
  const auto* bytes = static_cast<const uint8_t*>(record);
  const size_t prefix = LengthBytes(MaxLen);
  const size_t length = prefix == 2 ? bytes[0] | (static_cast<size_t>(bytes[1]) << 8) : bytes[0];
  // A stored length above MaxLen is cut, so the read stays inside the record.
  const size_t n = std::min<size_t>(length, static_cast<size_t>(MaxLen));
  Data.assign(reinterpret_cast<const char*>(bytes + prefix), n);
  SelectAll(true);
}

void TInputLine::SetText(std::string_view text) {
  Data = std::string(text.substr(0, static_cast<size_t>(MaxLen)));
  SelectAll(true);
}

void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  SelEnd = enable ? static_cast<int>(Data.size()) : 0;
  CurPos = SelEnd;
  // Leaves room for the cursor after the last character. With 20 characters in a field 10 wide
  // FirstPos is 12: characters 12 to 19 fill columns 1 to 8 and the cursor stands in column 9.
  FirstPos = std::max(0, CurPos - size.x + 2);
  DrawView();
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return FirstPos > 0;
  // The 2 stands for the mark columns. A field 10 wide shows 8 characters, so a ninth one makes
  // this true.
  return static_cast<int>(Data.size()) - FirstPos + 2 > size.x;
}

void TInputLine::AdjustFirstPos() {
  // CurPos is brought into range first because the steps below derive FirstPos from it. They
  // scroll only as far as needed: cursor 15 in a field 10 wide needs FirstPos of at least 7.
  CurPos = std::clamp(CurPos, 0, static_cast<int>(Data.size()));
  if (FirstPos > CurPos) FirstPos = CurPos;
  FirstPos = std::max(FirstPos, CurPos - size.x + 2);
  FirstPos = std::max(FirstPos, 0);
}

void TInputLine::DeleteSelection() {
  // With no selection the cursor must stay put, as typing calls this for every character.
  if (SelStart >= SelEnd) return;
  Data.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
  CurPos = SelStart;
  SelStart = SelEnd = 0;
}

int TInputLine::MousePos(const TEvent& event) const {
  const TPoint local = MakeLocal(event.mouse.where);
  // Column 1 shows character FirstPos, and anything left of it counts as column 1. With FirstPos
  // 5, column 3 is position 7.
  const int pos = std::max(local.x, 1) + FirstPos - 1;
  return std::clamp(pos, 0, static_cast<int>(Data.size()));
}

void TInputLine::Draw() {
  const uint8_t normal = GetColor(ThemeColor::InputNormal);
  const uint8_t arrows = GetColor(ThemeColor::InputArrows);
  TDrawBuffer b;
  b.MoveChar(0, ' ', normal, size.x);
  const int shown = std::max(0, size.x - 2);
  if (FirstPos < static_cast<int>(Data.size())) {
    b.MoveStr(
        1, std::string_view(Data).substr(static_cast<size_t>(FirstPos), static_cast<size_t>(shown)),
        normal);
  }
  if (CanScroll(1)) b.MoveChar(size.x - 1, kRightMark, arrows, 1);
  if (CanScroll(-1)) b.MoveChar(0, kLeftMark, arrows, 1);
  if ((state & sfSelected) && SelStart < SelEnd) {
    // Clips the selection to the shown part; offset i from FirstPos is drawn in column i + 1.
    const int from = std::max(0, SelStart - FirstPos);
    const int to = std::min(shown, SelEnd - FirstPos);
    for (int i = from; i < to; ++i) b.PutAttribute(i + 1, GetColor(ThemeColor::InputSelected));
  }
  WriteLine(0, 0, size.x, size.y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(state & sfSelected)) return;
  if (event.what == evMouseDown) {
    HandleMouseDown(event);
    ClearEvent(event);
  } else if (event.what == evPaste) {
    const std::string text = std::move(event.paste.text);
    ClearEvent(event);
    TypePaste(text);
  } else if (event.what == evKeyDown && EditByKey(event.keyDown)) {
    SelStart = SelEnd = 0;
    AdjustFirstPos();
    DrawView();
    ClearEvent(event);
  }
}

// A press on a scroll mark scrolls while the button is held; a double click
// selects everything; a press and drag selects from where it began.
void TInputLine::HandleMouseDown(TEvent& event) {
  const TPoint local = MakeLocal(event.mouse.where);
  if (local.x == 0 && CanScroll(-1)) {
    ScrollWhileHeld(event, -1);
  } else if (local.x == size.x - 1 && CanScroll(1)) {
    ScrollWhileHeld(event, 1);
  } else if (event.mouse.doubleClick) {
    SelectAll(true);
  } else {
    const int anchor = MousePos(event);
    do {
      CurPos = MousePos(event);
      SelStart = std::min(anchor, CurPos);
      SelEnd = std::max(anchor, CurPos);
      AdjustFirstPos();
      DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
  }
}

// Each character goes through HandleEvent as its key, so a numeric field
// keeps only what it would take typed. No field holds more than
// kMaxInputLength characters, so a longer paste types no more than that.
void TInputLine::TypePaste(const std::string& text) {
  const std::string typed = platform::TypedCharacters(text);
  const size_t count = std::min(typed.size(), static_cast<size_t>(kMaxInputLength));
  for (size_t i = 0; i < count; ++i) {
    TEvent key = KeyEvent(kb::ForChar(static_cast<uint8_t>(typed[i])));
    HandleEvent(key);
  }
}

void TInputLine::ScrollWhileHeld(TEvent& event, int delta) {
  do {
    if (CanScroll(delta)) FirstPos += delta;
    DrawView();
  } while (MouseEvent(event, evMouseAuto));
}

bool TInputLine::EditByKey(const TKeyDownEvent& key_down) {
  const int len = static_cast<int>(Data.size());
  switch (key_down.keyCode) {
    case kb::Left:
      if (CurPos > 0) --CurPos;
      return true;
    case kb::Right:
      if (CurPos < len) ++CurPos;
      return true;
    case kb::Home:
      CurPos = 0;
      return true;
    case kb::End:
      CurPos = len;
      return true;
    case kb::Back:
      EraseBackward();
      return true;
    case kb::Del:
      EraseForward();
      return true;
    case kb::Ins:
      SetState(sfCursorIns, !(state & sfCursorIns));
      return true;
    case kb::CtrlY:
      Data.clear();
      CurPos = 0;
      return true;
    default:
      return Type(key_down.charCode);
  }
}

// Backspace: the selection, else the character left of the cursor.
void TInputLine::EraseBackward() {
  if (SelStart < SelEnd) {
    DeleteSelection();
  } else if (CurPos > 0) {
    Data.erase(static_cast<size_t>(CurPos - 1), 1);
    --CurPos;
    if (FirstPos > 0) --FirstPos;
  }
}

// Del: the selection, else the character under the cursor.
void TInputLine::EraseForward() {
  if (SelStart < SelEnd) {
    DeleteSelection();
  } else if (CurPos < static_cast<int>(Data.size())) {
    Data.erase(static_cast<size_t>(CurPos), 1);
  }
}

// A printable character replaces the selection (and, in overwrite mode, the
// character under the cursor); beyond MaxLen it is refused. False for a key
// that is no character, which the field leaves to others.
bool TInputLine::Type(uint8_t c) {
  if (c < ' ' || c == 0x7F) return false;
  DeleteSelection();
  if ((state & sfCursorIns) && CurPos < static_cast<int>(Data.size())) {
    Data.erase(static_cast<size_t>(CurPos), 1);
  }
  if (static_cast<int>(Data.size()) < MaxLen) {
    Data.insert(static_cast<size_t>(CurPos), 1, static_cast<char>(c));
    ++CurPos;
  }
  return true;
}

void TInputLine::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  // The exact comparison matters: changing another flag, such as sfCursorIns, must not reset the
  // cursor and selection. Losing the selected state clears the selection and returns the cursor to
  // the start.
  if (flags == sfSelected || (flags == sfActive && (state & sfSelected))) SelectAll(enable);
}
