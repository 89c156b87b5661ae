// Screen image readers for tests.
#include "support/screen_picture.h"

#include "platform/glyphs.h"

namespace kordex_test {
namespace {

size_t Index(int x, int y) {
  return static_cast<size_t>(y * platform::kScreenWidth + x);
}

}  // namespace

std::string Cells(const platform::ScreenImage& image, int x, int y, int n) {
  std::string s;
  for (int i = x; i < x + n && i < platform::kScreenWidth; ++i) {
    s.push_back(static_cast<char>(image[Index(i, y)].ch));
  }
  return s;
}

std::string RowCells(const platform::ScreenImage& image, int y) {
  return Cells(image, 0, y, platform::kScreenWidth);
}

uint8_t AttrAt(const platform::ScreenImage& image, int x, int y) {
  return image[Index(x, y)].attr;
}

std::string Pic(const platform::ScreenImage& image, int y, int x, int n) {
  std::string out;
  std::string blanks;
  for (int i = x; i < x + n && i < platform::kScreenWidth; ++i) {
    const uint8_t ch = image[Index(i, y)].ch;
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

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::pair<int, int> Find(const platform::ScreenImage& image, std::string_view text) {
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    const size_t at = RowCells(image, y).find(text);
    if (at != std::string::npos) return {static_cast<int>(at), y};
  }
  return {-1, -1};
}

}  // namespace kordex_test
