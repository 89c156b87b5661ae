// The one scripted screen back end of the tests. A test queues a script of
// input events, pauses, timeouts and delays; the back end hands the events out
// in order, keeps every presented screen, and keeps time on a clock of its own
// (Backend::Time) that moves only as the script says, so double clicks,
// auto-repeat and timers are tested without waiting.
//
// - An input event is handed out stamped with the clock's time.
// - A pause makes the program find no input there, so it draws and waits; the
//   screen shown at that moment is kept as a shot, and the script goes on.
//   This is how a test looks at an open menu or dialog before answering it.
// - A timeout stands for "the deadline passed" at the next wait that blocks:
//   the clock moves to the deadline.
// - A delay makes the next entry arrive that much later: a blocking wait with
//   an earlier deadline returns at that deadline (timers fire first).
// - At the end of the script a wait returns nothing at once; with a deadline
//   the clock moves to it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/time_source.h"
#include "screen/backend.h"
#include "support/screen_picture.h"

namespace kordex_test {

using platform::Clock;

// The screen as it stood at one pause.
struct ScreenShot {
  platform::ScreenImage image{};
  std::vector<std::string> rows;  // the Pic of each row, blanks kept

  // Row y without trailing blanks.
  std::string Row(int y) const;
  uint8_t AttrAt(int x, int y) const;
  // Whether any row holds text.
  bool Shows(const std::string& text) const;
  // The column where plain ASCII text starts on row y, or -1.
  int ColumnOf(const std::string& text, int y) const;
  // The row whose cells hold plain ASCII text, or -1.
  int RowOf(const std::string& text) const;
};

// How many of the shots hold text in the raw bytes of one row.
int ShotsShowing(const std::vector<ScreenShot>& shots, std::string_view text);

// Where a script pauses.
enum class Pauses {
  kWhereQueued,  // only where Pause() put one
  // Also before every event and at the end of the script, so the program
  // draws before each event and each of those screens is kept. For modal
  // loops that end with the input: a loop that takes pauses until there are
  // none would never stop.
  kBeforeEveryEvent,
};

class ScriptedBackend : public platform::Backend {
 public:
  // A screen of size (80 x 25 unless given).
  explicit ScriptedBackend(Pauses pauses = Pauses::kWhereQueued, platform::ScreenSize size = {});
  explicit ScriptedBackend(platform::ScreenSize size)
      : ScriptedBackend(Pauses::kWhereQueued, size) {}

  // The screen's size: the one given, or the last resize's that was handed out.
  platform::ScreenSize Size() const override { return size_; }

  // The script, oldest first.
  void Push(const platform::InputEvent& event);
  void PushKey(uint16_t key_code);
  // Each character as the key that types it (kb::ForChar).
  void PushText(std::string_view text);
  void PushMouseDown(int x, int y, uint8_t buttons = platform::kButtonLeft);
  // buttons: the buttons still held after the release.
  void PushMouseUp(int x, int y, uint8_t buttons = 0);
  void PushMouseMove(int x, int y, uint8_t buttons = platform::kButtonLeft);
  // A press and release of the left button at one place.
  void PushClick(int x, int y);
  void PushResize();
  // A resize to size: when the event is handed out the screen takes that size.
  void PushResize(platform::ScreenSize size);
  void PushTerminate();
  void PushTimeout();
  void PushDelay(Clock::duration delay);
  void Pause();

  // Input events still queued, and whether the whole script (pauses,
  // timeouts and delays too) is used up.
  size_t QueuedCount() const;
  bool QueueEmpty() const { return QueuedCount() == 0; }
  bool ScriptDone() const { return script_.empty(); }

  // True when the script stands at a pause whose screen is not kept yet.
  bool AtPause() const;
  // Keeps the screen as a shot and goes past the pause.
  void TakePause();
  const std::vector<ScreenShot>& Shots() const { return shots_; }
  const ScreenShot& Shot(size_t index) const { return shots_.at(index); }

  // Work the program runs in the background (a sound device opening or
  // closing): `settle` finishes it, answering true when there was any. A
  // blocking wait with a deadline then lets the deadline come first, so the
  // program sees the outcome before the script goes on (the clock stands
  // still while the work runs, as it does for everything else).
  void SetSettle(std::function<bool()> settle) { settle_ = std::move(settle); }

  // The clock the program runs on.
  platform::ManualTimeSource& Clock() { return clock_; }
  const platform::TimeSource& Time() const override { return clock_; }

  void Present(const platform::ScreenImage& image, const platform::CursorState& cursor) override;
  std::optional<platform::InputEvent> WaitEvent(std::optional<Clock::time_point> deadline) override;
  void Suspend() override { ++suspend_count_; }
  void CopyToClipboard(const std::string& text) override { clipboard_texts_.push_back(text); }
  // Every text the program put on the system clipboard, oldest first.
  const std::vector<std::string>& ClipboardTexts() const { return clipboard_texts_; }
  void Resume() override { ++resume_count_; }

  // What was presented last (blank light grey on black before any Present).
  const platform::ScreenImage& Image() const { return image_; }
  const platform::CursorState& Cursor() const { return cursor_; }
  // Every screen presented so far, oldest first; kept unless KeepFrames(false)
  // (a benchmark presenting without end).
  const std::vector<platform::ScreenImage>& Frames() const { return frames_; }
  void KeepFrames(bool keep) { keep_frames_ = keep; }
  int PresentCount() const { return present_count_; }
  int WaitCount() const { return wait_count_; }
  // The deadline given to the latest WaitEvent.
  std::optional<Clock::time_point> LastDeadline() const { return last_deadline_; }
  // The deadline and the clock's time of every wait that would block.
  const std::vector<std::optional<Clock::time_point>>& BlockingWaits() const {
    return blocking_waits_;
  }
  const std::vector<Clock::time_point>& BlockingWaitTimes() const { return blocking_wait_times_; }
  int SuspendCount() const { return suspend_count_; }
  int ResumeCount() const { return resume_count_; }

  // Readings of the last image (screen_picture.h for any image).
  uint8_t CharAt(int x, int y) const;
  uint8_t AttrAt(int x, int y) const;
  // Row y as its picture (screen_picture.h's Pic), blanks kept.
  std::string RowText(int y) const;
  // The rows of RowText (25 at 80 x 25) joined with '\n' (no '\n' after the last).
  std::string ScreenText() const;
  // Row y as its raw character bytes (80 on an 80 x 25 screen).
  std::string RowBytes(int y) const;
  // Row y as attributes: each cell becomes legend[attr], or '?' when the
  // attribute is not in the legend.
  std::string AttrRowText(int y, const std::map<uint8_t, char>& legend) const;
  // The 25 rows of AttrRowText joined with '\n'.
  std::string AttrScreenText(const std::map<uint8_t, char>& legend) const;

 private:
  struct Entry {
    enum class Kind { kInput, kPause, kTimeout, kDelay } kind = Kind::kInput;
    platform::InputEvent input;
    Clock::duration delay{};
  };
  bool PauseAhead() const;

  std::deque<Entry> script_;
  std::function<bool()> settle_;
  bool pause_every_event_;
  platform::ScreenSize size_;
  platform::ManualTimeSource clock_;
  platform::ScreenImage image_{};
  platform::CursorState cursor_{};
  std::vector<platform::ScreenImage> frames_;
  bool keep_frames_ = true;
  int present_count_ = 0;
  std::vector<ScreenShot> shots_;
  int wait_count_ = 0;
  int suspend_count_ = 0;
  int resume_count_ = 0;
  std::vector<std::string> clipboard_texts_;
  std::optional<Clock::time_point> last_deadline_;
  std::vector<std::optional<Clock::time_point>> blocking_waits_;
  std::vector<Clock::time_point> blocking_wait_times_;
};

}  // namespace kordex_test
