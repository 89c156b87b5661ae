// A headless screen for dialog tests. In stepping mode it hands out one
// queued event per blocking wait only, so the program composes and presents
// the screen before every event, and it keeps each of those pictures: a test
// can then look at a message box that was open only for a moment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_backend.h"

namespace fwx {

class SteppingBackend : public platform::HeadlessBackend {
 public:
  // false: behave as the plain headless back end (for RunUntilQueueEmpty).
  bool stepping = true;
  std::vector<platform::ScreenImage> pictures;

  std::optional<platform::InputEvent> WaitEvent(
      std::optional<platform::Clock::time_point> deadline) override {
    const bool poll = deadline && *deadline <= platform::Clock::now();
    if (stepping && poll) return std::nullopt;
    if (!poll) pictures.push_back(Image());
    return HeadlessBackend::WaitEvent(deadline);
  }
};

// n raw characters of row y of a picture from column x.
inline std::string Cells(const platform::ScreenImage& image, int x, int y, int n) {
  std::string s;
  for (int i = x; i < x + n && i < platform::kScreenWidth; ++i) {
    s.push_back(static_cast<char>(image[static_cast<size_t>(y * platform::kScreenWidth + i)].ch));
  }
  return s;
}

inline uint8_t AttrOf(const platform::ScreenImage& image, int x, int y) {
  return image[static_cast<size_t>(y * platform::kScreenWidth + x)].attr;
}

inline std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Where text first appears in a picture, as (x, y); (-1, -1) when nowhere.
inline std::pair<int, int> Find(const platform::ScreenImage& image, std::string_view text) {
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    const size_t at = Cells(image, 0, y, platform::kScreenWidth).find(text);
    if (at != std::string::npos) return {static_cast<int>(at), y};
  }
  return {-1, -1};
}

// How many pictures show text somewhere.
inline int PicturesShowing(const std::vector<platform::ScreenImage>& pictures,
                           std::string_view text) {
  int count = 0;
  for (const platform::ScreenImage& p : pictures) {
    if (Find(p, text).first >= 0) ++count;
  }
  return count;
}

}  // namespace fwx
