// A scripted stand-in for a screen back end: the test queues input events,
// the backend hands them out, records every Present and the deadline of every
// wait that would block, and answers an empty script with "no input".
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/glyphs.h"
#include "platform/key_codes.h"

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

// The characters of screen row y from column x, n cells long.
inline std::string Text(const platform::ScreenImage& image, int x, int y, int n) {
  std::string s;
  for (int i = x; i < x + n && i < platform::kScreenWidth; ++i) {
    s.push_back(static_cast<char>(image[static_cast<size_t>(y * platform::kScreenWidth + i)].ch));
  }
  return s;
}

inline std::string Row(const platform::ScreenImage& image, int y) {
  return Text(image, 0, y, platform::kScreenWidth);
}

inline uint8_t AttrAt(const platform::ScreenImage& image, int x, int y) {
  return image[static_cast<size_t>(y * platform::kScreenWidth + x)].attr;
}

// Cells x .. x+n-1 of row y as UTF-8, box drawing and arrows as they look,
// trailing blanks removed: for picture comparisons.
inline std::string Pic(const platform::ScreenImage& image, int y, int x = 0,
                       int n = platform::kScreenWidth) {
  std::string out;
  std::string blanks;
  for (int i = x; i < x + n && i < platform::kScreenWidth; ++i) {
    const uint8_t ch = image[static_cast<size_t>(y * platform::kScreenWidth + i)].ch;
    if (ch == ' ') {
      blanks.push_back(' ');
      continue;
    }
    out += blanks;
    blanks.clear();
    platform::AppendUtf8(ch < 0x20 || ch >= 0x7F ? platform::Cp437ToUnicode(ch) : ch, &out);
  }
  return out;
}

// Trailing blanks removed, for comparing rows with short literals.
inline std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace fwtest
