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

namespace fwtest {

using platform::Clock;

class FakeBackend : public platform::Backend {
 public:
  // An empty entry stands for "the deadline passed" at a wait that blocks.
  std::deque<std::optional<platform::InputEvent>> script;
  std::vector<std::optional<Clock::time_point>> blocking_waits;
  std::vector<Clock::time_point> blocking_wait_times;
  std::vector<platform::ScreenImage> screens_at_block;
  int presents = 0;
  platform::ScreenImage last{};
  platform::CursorState cursor;

  void Present(const platform::ScreenImage& image, const platform::CursorState& c) override {
    ++presents;
    last = image;
    cursor = c;
  }

  std::optional<platform::InputEvent> WaitEvent(std::optional<Clock::time_point> deadline) override {
    const bool poll = deadline && *deadline <= Clock::now();
    if (poll) {
      if (!script.empty() && script.front()) {
        auto e = *script.front();
        script.pop_front();
        return e;
      }
      return std::nullopt;
    }
    blocking_waits.push_back(deadline);
    blocking_wait_times.push_back(Clock::now());
    screens_at_block.push_back(last);
    if (script.empty()) return std::nullopt;
    auto e = script.front();
    script.pop_front();
    return e;
  }

  void Key(uint16_t code) { script.push_back(platform::InputEvent{platform::InputKind::kKey, code}); }
  void Type(std::string_view text) {
    for (char c : text) Key(kb::ForChar(static_cast<uint8_t>(c)));
  }
  void Mouse(platform::InputKind kind, int x, int y) {
    platform::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.buttons = kind == platform::InputKind::kMouseUp ? 0 : platform::kButtonLeft;
    script.push_back(e);
  }
  void Down(int x, int y) { Mouse(platform::InputKind::kMouseDown, x, y); }
  void Up(int x, int y) { Mouse(platform::InputKind::kMouseUp, x, y); }
  void Move(int x, int y) { Mouse(platform::InputKind::kMouseMove, x, y); }
  void Click(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  void Timeout() { script.push_back(std::nullopt); }
  void Notice(platform::InputKind kind) {
    platform::InputEvent e;
    e.kind = kind;
    script.push_back(e);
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

// Trailing blanks removed, for comparing rows with short literals.
inline std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace fwtest
