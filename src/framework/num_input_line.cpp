// Numeric entry: key filtering, the range check on Tab and on closing, the
// range message with the field's caption, and the 32-bit data record.
#include "framework/num_input_line.h"

#include <cstring>
#include <string>
#include <typeinfo>

#include "framework/group.h"
#include "framework/hot_key.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/text_conversions.h"
#include "screen/key_codes.h"

TNumInputLine::TNumInputLine(const TRect& bounds, uint16_t max_len, int32_t min, int32_t max,
                             uint16_t flags)
    : TInputLine(bounds, max_len), NumFlags(flags), Min(min), Max(max) {
  // HandleEvent and ShowRangeError test only nfHexAllowed, so a field given just nfShowHex (4) has
  // to carry both bits (5) for hex to be accepted and named in the message.
  if (NumFlags & nfShowHex) NumFlags |= nfHexAllowed;
  if (NumFlags & nfEmptyIsZero) SetText("0");
}

size_t TNumInputLine::DataSize() {
  return sizeof(int32_t);
}

// Makes no range check of its own: the number is known to lie in Min..Max only after Valid or
// InRange has accepted the text. The record must have room for 4 bytes.
void TNumInputLine::GetData(void* record) {
  const int32_t value = NumberFromText(Data);
  std::memcpy(record, &value, sizeof value);
}

void TNumInputLine::SetData(const void* record) {
  int32_t value = 0;
  std::memcpy(&value, record, sizeof value);
  SetText(
      NumberFieldText(value, Min, Max, (NumFlags & nfShowHex) != 0, static_cast<uint16_t>(MaxLen)));
}

void TNumInputLine::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const uint16_t key = event.keyDown.keyCode;
    if (key == kb::Tab || key == kb::ShiftTab) {
      // The check comes before the base class sees the key; clearing the event is what keeps the
      // focus here.
      if (!InRange()) {
        ShowRangeError();
        SelectAll(true);
        ClearEvent(event);
        return;
      }
    } else if (event.keyDown.charCode != 0) {
      const char upper = UpperChar(static_cast<char>(event.keyDown.charCode));
      // The upper-case form goes back into the event, so the base class receives "A" when "a" was
      // typed.
      event.keyDown.charCode = static_cast<uint8_t>(upper);
      const char passed =
          FilterNumberChar(upper, Min < 0, CurPos, (NumFlags & nfHexAllowed) != 0, Data);
      if (passed == 0) {
        ClearEvent(event);
        return;
      }
    }
  }
  TInputLine::HandleEvent(event);
}

bool TNumInputLine::Valid(uint16_t command) {
  if (!TInputLine::Valid(command)) return false;
  // Cancel must work with a bad number in the field, and cmValid is no attempt to close.
  if (command == cmValid || command == cmCancel) return true;
  if (InRange()) return true;
  ShowRangeError();
  Select();
  SelectAll(true);
  return false;
}

// Not a pure test: with nfEmptyIsZero an empty field is rewritten to "0" first, and that 0 must
// still lie within Min..Max.
bool TNumInputLine::InRange() {
  if (Data.empty() && (NumFlags & nfEmptyIsZero)) SetText("0");
  return TextInRange(Data, Min, Max);
}

void TNumInputLine::ShowRangeError() {
  std::string caption;
  if (owner != nullptr) {
    // The caption comes from the sibling label linked to this field. typeid matches TLabel
    // exactly, not classes derived from it; without a match the caption stays empty.
    TView* found = owner->FirstThat([this](TView* v) {
      const TView& view = *v;
      return typeid(view) == typeid(TLabel) && static_cast<TLabel*>(v)->link == this;
    });
    if (found != nullptr) caption = LabelCaption(static_cast<TLabel*>(found)->text);
  }
  MessageBox(RangeErrorText(caption, Min, Max, (NumFlags & nfHexAllowed) != 0),
             mfError | mfOKButton);
}
