// TInputLine: a one-line text field of at most MaxLen characters with a
// cursor, insert and overwrite mode, a selection (all text selected when the
// field gets the focus, so typing replaces it) and scroll marks when the text
// is wider than the field. Typing beyond MaxLen is refused. A paste types
// its characters (line ends and other control characters left out) as keys,
// so that a derived field filters them as it filters typing.
//
// Data record: 1 + MaxLen bytes.
//   byte 0            length n (0..MaxLen)
//   bytes 1 .. n      the characters
//   bytes n+1..MaxLen zero
// A field longer than 255 characters (file names, up to kMaxInputLength)
// has a two-byte little-endian length instead: 2 + MaxLen bytes.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

// The longest text a field holds: the longest path the system takes
// (PATH_MAX less its terminating zero), so a file name is never cut.
constexpr int kMaxInputLength = 4095;

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int max_len);

  // The edited text and editing state; derived fields (numeric entry) filter
  // keys in their HandleEvent and then call this class's.
  std::string Data;
  int MaxLen;
  int CurPos = 0;    // cursor position in Data (0..size)
  int FirstPos = 0;  // first character shown
  int SelStart = 0;  // selection [SelStart, SelEnd)
  int SelEnd = 0;

  // Selects the whole text (or nothing) and puts the cursor at its end (or start).
  void SelectAll(bool enable);
  // Replaces the text (cut to MaxLen) and selects it all.
  void SetText(std::string_view text);

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;

 protected:
  bool CanScroll(int delta) const;
  void DeleteSelection();
  void AdjustFirstPos();
  int MousePos(const TEvent& event) const;

 private:
  // HandleEvent's steps. EditByKey is false for a key the field leaves alone.
  void HandleMouseDown(TEvent& event);
  void ScrollWhileHeld(TEvent& event, int delta);
  void TypePaste(const std::string& text);
  bool EditByKey(const TKeyDownEvent& key_down);
  void EraseBackward();
  void EraseForward();
  bool Type(uint8_t c);
};
