// TNumInputLine: an input line for one whole number within Min..Max. Only
// the characters of a number get through; while the text is not a number in
// range, Tab and Shift+Tab keep the focus in the field and any closing
// command but Cancel keeps the dialog open, each time with a message box.
//
// Data record: 4 bytes, the value as a signed 32-bit number.
#pragma once

#include <cstdint>

#include "framework/input_line.h"

// NumFlags bits.
constexpr uint16_t nfHexAllowed =
    1;  // "$" and hex digits may be typed; the message shows hex bounds
constexpr uint16_t nfEmptyIsZero = 2;  // an empty field counts as "0" (and starts as "0")
constexpr uint16_t nfShowHex = 4;      // values written into the field are shown in hex

class TNumInputLine : public TInputLine {
 public:
  // nfShowHex implies nfHexAllowed; nfEmptyIsZero puts "0" into the field.
  TNumInputLine(const TRect& bounds, uint16_t max_len, int32_t min, int32_t max, uint16_t flags);

  uint16_t NumFlags;
  int32_t Min;
  int32_t Max;

  size_t DataSize() override;
  // The text read as a number; 0 when it is none.
  void GetData(void* record) override;
  void HandleEvent(TEvent& event) override;
  // The value limited to Min..Max, as text cut to MaxLen.
  void SetData(const void* record) override;
  // True for cmValid and cmCancel; otherwise the range check, which on
  // failure shows the message, selects the field and its text.
  bool Valid(uint16_t command) override;

  // Whether the text is a number within Min..Max.
  virtual bool InRange();
  // The error box naming the field's label and the range.
  virtual void ShowRangeError();
};
