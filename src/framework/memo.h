// TMemo: a multi-line text field over a fixed-size buffer. Lines are
// separated by CR LF inside the buffer; typing stops when the buffer is full.
// Enter breaks the line, Backspace and Del join lines, Ctrl+Y deletes one;
// the arrows, Home/End, PgUp/PgDn and Ctrl+Home/Ctrl+End move the cursor, a
// click places it. A vertical scroll bar follows the first line shown; long
// lines scroll sideways with the cursor.
//
// Data record: 2 + bufSize bytes.
//   bytes 0..1              length n (unsigned 16-bit, 0..bufSize)
//   bytes 2 .. 2+n-1        the characters, line breaks as CR LF
//   bytes 2+n .. 2+bufSize-1 zero
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/view.h"

class TScrollBar;

class TMemo : public TView {
 public:
  // v_scroll_bar may be nullptr.
  TMemo(const TRect& bounds, TScrollBar* v_scroll_bar, uint16_t buf_size);

  TScrollBar* vScrollBar;
  uint16_t bufSize;

  // The text exactly as held (at most bufSize characters).
  const std::string& Text() const { return text_; }
  // Replaces the text (cut to bufSize) and puts the cursor at its start.
  void SetText(std::string_view text);
  // The cursor as an offset into the text; never between CR and LF.
  int CursorOffset() const { return cur_; }
  // The cursor as line and column (both from 0).
  TPoint CursorPos() const;
  // The first line and column shown.
  TPoint Delta() const { return delta_; }

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

 private:
  int LineStart(int offset) const;
  int LineEnd(int offset) const;
  int BreakLengthAt(int offset) const;      // the break starting at offset (0, 1 or 2)
  int BreakLengthBefore(int offset) const;  // the break ending at offset (0, 1 or 2)
  int NextLineStart(int offset) const;
  int PrevLineStart(int offset) const;
  int LineCount() const;
  int OffsetAt(int line, int column) const;

  bool HandleKey(const TEvent& event);
  bool InsertText(std::string_view chars);
  void DeleteRange(int from, int to);
  void MoveVertically(int lines);
  void CursorMoved(bool keep_goal_column);
  void ScrollToCursor();
  void UpdateScrollBar();

  std::string text_;
  int cur_ = 0;
  int goal_column_ = 0;  // the column Up and Down aim for
  TPoint delta_;
};
