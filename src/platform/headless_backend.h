// A screen back end that lives in memory, for tests: it keeps what was
// presented, hands out the input events a test queued, and never blocks.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();

  void Present(const ScreenImage& image, const CursorState& cursor) override;
  // Pops the oldest queued event; returns nothing at once when none is queued.
  std::optional<InputEvent> WaitEvent(std::optional<Clock::time_point> deadline) override;
  void Suspend() override { ++suspend_count_; }
  void Resume() override { ++resume_count_; }

  // Queueing input, oldest first.
  void Push(const InputEvent& event) { queue_.push_back(event); }
  void PushKey(uint16_t key_code);
  // Each character as the key that types it (kb::ForChar).
  void PushText(const std::string& text);
  void PushMouseDown(int x, int y, uint8_t buttons = kButtonLeft);
  // buttons: the buttons still held after the release.
  void PushMouseUp(int x, int y, uint8_t buttons = 0);
  void PushMouseMove(int x, int y, uint8_t buttons = kButtonLeft);
  // A press and release of the left button at one place.
  void PushClick(int x, int y);
  void PushResize();
  void PushTerminate();
  bool QueueEmpty() const { return queue_.empty(); }
  size_t QueuedCount() const { return queue_.size(); }

  // What was presented last (blank light grey on black before any Present).
  const ScreenImage& Image() const { return image_; }
  const CursorState& Cursor() const { return cursor_; }
  int PresentCount() const { return present_count_; }
  int WaitCount() const { return wait_count_; }
  // The deadline given to the latest WaitEvent.
  std::optional<Clock::time_point> LastDeadline() const { return last_deadline_; }
  int SuspendCount() const { return suspend_count_; }
  int ResumeCount() const { return resume_count_; }

  uint8_t CharAt(int x, int y) const;
  uint8_t AttrAt(int x, int y) const;

  // Row y as text, UTF-8: every byte as the terminal shows it (code page 437,
  // with the program's glyphs for 128..152 and 160..168, frets 21..24 as the
  // fallbacks), so a picture test can be written with box-drawing characters.
  std::string RowText(int y) const;
  // The 25 rows of RowText joined with '\n' (no '\n' after the last).
  std::string ScreenText() const;
  // Row y as its 80 raw character bytes.
  std::string RowBytes(int y) const;
  // Row y as attributes: each cell becomes legend[attr], or '?' when the
  // attribute is not in the legend.
  std::string AttrRowText(int y, const std::map<uint8_t, char>& legend) const;
  // The 25 rows of AttrRowText joined with '\n'.
  std::string AttrScreenText(const std::map<uint8_t, char>& legend) const;

 private:
  ScreenImage image_{};
  CursorState cursor_{};
  std::deque<InputEvent> queue_;
  int present_count_ = 0;
  int wait_count_ = 0;
  int suspend_count_ = 0;
  int resume_count_ = 0;
  std::optional<Clock::time_point> last_deadline_;
};

}  // namespace platform
