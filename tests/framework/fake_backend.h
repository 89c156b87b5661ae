// A scripted stand-in for a screen back end: the test queues input events,
// the backend hands them out, records every Present and the deadline of every
// wait that would block, and answers an empty script with "no input".
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/key_codes.h"
#include "support/screen_picture.h"

namespace fwtest {

using platform::Clock;

class FakeBackend : public platform::Backend {
 public:
  struct Entry {
    enum class Kind { kInput, kTimeout, kPause } kind = Kind::kInput;
    platform::InputEvent input;
  };
  // Input entries are handed out in order. A timeout stands for "the deadline
  // passed" at the next wait that blocks. A pause makes the program find no
  // input, so that it updates the screen; the screen it shows then is kept in
  // `paused` (taken at the next wait, or by TakePausedScreen).
  std::deque<Entry> script;
  std::vector<std::optional<Clock::time_point>> blocking_waits;
  std::vector<Clock::time_point> blocking_wait_times;
  std::vector<platform::ScreenImage> paused;
  int presents = 0;
  platform::ScreenImage last{};
  platform::CursorState cursor;

  void Present(const platform::ScreenImage& image, const platform::CursorState& c) override {
    ++presents;
    last = image;
    cursor = c;
  }

  std::optional<platform::InputEvent> WaitEvent(
      std::optional<Clock::time_point> deadline) override {
    TakePausedScreen();
    const bool poll = deadline && *deadline <= Clock::now();
    if (!script.empty() && script.front().kind == Entry::Kind::kPause) {
      script.pop_front();
      pause_pending_ = true;
      if (poll) return std::nullopt;
      TakePausedScreen();
    }
    if (poll) {
      if (!script.empty() && script.front().kind == Entry::Kind::kInput) return Pop();
      return std::nullopt;
    }
    blocking_waits.push_back(deadline);
    blocking_wait_times.push_back(Clock::now());
    if (script.empty()) return std::nullopt;
    if (script.front().kind != Entry::Kind::kInput) {
      script.pop_front();
      return std::nullopt;
    }
    return Pop();
  }

  void TakePausedScreen() {
    if (pause_pending_) paused.push_back(last);
    pause_pending_ = false;
  }

  void Push(const platform::InputEvent& e) { script.push_back(Entry{Entry::Kind::kInput, e}); }
  void Key(uint16_t code) { Push(platform::InputEvent{platform::InputKind::kKey, code}); }
  void Type(std::string_view text) {
    for (char c : text) Key(kb::ForChar(static_cast<uint8_t>(c)));
  }
  void Mouse(platform::InputKind kind, int x, int y) {
    platform::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.buttons = kind == platform::InputKind::kMouseUp ? 0 : platform::kButtonLeft;
    Push(e);
  }
  void Down(int x, int y) { Mouse(platform::InputKind::kMouseDown, x, y); }
  void Up(int x, int y) { Mouse(platform::InputKind::kMouseUp, x, y); }
  void Move(int x, int y) { Mouse(platform::InputKind::kMouseMove, x, y); }
  void Click(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  void Timeout() { script.push_back(Entry{Entry::Kind::kTimeout, {}}); }
  void Pause() { script.push_back(Entry{Entry::Kind::kPause, {}}); }
  void Notice(platform::InputKind kind) {
    platform::InputEvent e;
    e.kind = kind;
    Push(e);
  }

 private:
  bool pause_pending_ = false;

  platform::InputEvent Pop() {
    platform::InputEvent e = script.front().input;
    script.pop_front();
    return e;
  }
};

// The framework tests read their pictures with the shared screen readers.
using kordex_test::AttrAt;
using kordex_test::Cells;
using kordex_test::Pic;
using kordex_test::RowCells;
using kordex_test::TrimRight;

}  // namespace fwtest
