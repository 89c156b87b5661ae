// Turns the bytes an xterm-style terminal sends into key codes, mouse events
// and pasted texts (bracketed paste: ESC [ 200 ~ text ESC [ 201 ~). Pure: it is fed bytes together
// with the time they arrived and never reads a clock, so tests drive it, Esc timing included, from
// tables.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "screen/input_event.h"

namespace platform {

// A terminal's answer to "where is the cursor" (ESC [ 6 n), 1-based.
struct PositionReport {
  int row = 0;
  int column = 0;
  bool operator==(const PositionReport&) const = default;
};

class KeyDecoder {
 public:
  // A lone Esc counts as the Esc key once this long has passed without a
  // following byte; an Esc followed sooner by a letter is Alt+letter.
  static constexpr int64_t kEscDelayMs = 25;
  // An unfinished longer sequence (or UTF-8 character) is dropped after this.
  static constexpr int64_t kSequenceTimeoutMs = 100;
  // A paste whose end marker does not come within this long after its last
  // byte ends with what arrived (a terminal that broke off mid-paste).
  static constexpr int64_t kPasteTimeoutMs = 1000;
  // The most of one paste that is kept; the rest up to its end is dropped.
  static constexpr size_t kMaxPasteBytes = size_t{1} << 20;

  // Decodes the bytes that arrived at now_ms; finished events queue up.
  void Feed(std::string_view bytes, int64_t now_ms);

  // Settles an unfinished sequence whose deadline has passed by now_ms.
  void Flush(int64_t now_ms);

  // When Flush must be called to settle what is pending; nothing when no
  // sequence is unfinished.
  std::optional<int64_t> PendingDeadlineMs() const;

  // The oldest decoded event, removed from the queue.
  std::optional<InputEvent> Pop();
  bool HasEvent() const { return !events_.empty(); }

  // Makes the next ESC [ row ; column R a position report instead of a key
  // (the same bytes are Ctrl+F3 and friends otherwise).
  void ExpectPositionReport() { expect_position_report_ = true; }
  // Gives up waiting for a report: ESC [ row ; column R is a key again.
  void StopExpectingPositionReport() { expect_position_report_ = false; }
  std::optional<PositionReport> TakePositionReport();

  // The mouse buttons the decoder believes are held (kButtonLeft, kButtonRight).
  uint8_t ButtonsHeld() const { return buttons_held_; }

 private:
  // What parsing the front of the pending bytes gave.
  struct Step {
    bool complete = false;  // false: more bytes are needed
    size_t consumed = 0;    // bytes used (also when nothing is emitted)
  };

  Step ParseOne(std::string_view bytes);
  Step ParseEscape(std::string_view bytes);
  Step ParseCsi(std::string_view bytes);
  Step ParseSs3(std::string_view bytes);
  Step ParseUtf8(std::string_view bytes);
  // Inside a paste: takes its text up to the end marker; returns the bytes
  // used (a tail that may begin the end marker stays pending).
  size_t TakePasteBytes(std::string_view bytes);
  void AppendPasteText(std::string_view bytes);
  void EndPaste();
  void InterpretCsi(std::string_view params, std::string_view intermediates, char final_byte);
  void InterpretSgrMouse(std::string_view params, bool released);
  void InterpretX10Mouse(uint8_t code, uint8_t column, uint8_t row);
  void MouseReport(int code, int x, int y, bool released);
  void EmitKey(uint16_t key_code);
  void Drain();

  std::string pending_;        // the bytes of one unfinished sequence
  int64_t last_byte_ms_ = 0;   // when the last pending byte arrived
  bool skipping_csi_ = false;  // inside an overlong sequence, dropping to its end
  bool in_paste_ = false;      // between the paste's start and end markers
  std::string paste_text_;     // what the paste under way brought so far
  bool expect_position_report_ = false;
  std::optional<PositionReport> position_report_;
  uint8_t buttons_held_ = 0;
  std::deque<InputEvent> events_;
};

// The printable characters (code page 437) that typing text would give, as
// the decoder reads it; line ends, other control keys and characters without
// a code page 437 form are left out. For a paste into a one-line field.
std::string TypedCharacters(std::string_view text);

}  // namespace platform
