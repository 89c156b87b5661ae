// The logical text screen every back end shows: one code page 437 character
// byte and one VGA attribute byte per cell. Its size follows the terminal
// (80 x 25 by default, the size of the window back end's VGA screen and of
// the classic screen), capped at kMaxScreenWidth x kMaxScreenHeight.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

// The classic screen: what the window back end always shows, and the least
// height-and-width a terminal needs for the classic layout.
constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;
// The smallest screen the editor lays itself out on (most terminals open at
// 80 x 24).
constexpr int kMinScreenWidth = 80;
constexpr int kMinScreenHeight = 24;
// Beyond this a larger terminal stays blank: nobody reads tablature across a
// thousand columns, and the cost of a redraw stays bounded.
constexpr int kMaxScreenWidth = 320;
constexpr int kMaxScreenHeight = 120;

// One screen cell.
//   ch   : code page 437 character (128..152 and 160..168 are the program's glyphs)
//   attr : VGA attribute, background in bits 4..7 (bit 7 = bright background,
//          never blink), foreground in bits 0..3
struct ScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const ScreenCell&) const = default;
};

// A size in cells.
struct ScreenSize {
  int width = kScreenWidth;
  int height = kScreenHeight;
  bool operator==(const ScreenSize&) const = default;
};

// The size a terminal of columns x rows gets: its own, cut to the cap.
inline ScreenSize CappedScreenSize(int columns, int rows) {
  return {std::clamp(columns, 1, kMaxScreenWidth), std::clamp(rows, 1, kMaxScreenHeight)};
}

// Cells in row-major order: index = y * Width() + x. Default constructed it
// is the classic 80 x 25 of blank light grey on black.
class ScreenImage {
 public:
  ScreenImage() : ScreenImage(kScreenWidth, kScreenHeight) {}
  ScreenImage(int width, int height, ScreenCell blank = {})
      : width_(width), height_(height), cells_(static_cast<size_t>(width * height), blank) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  ScreenSize Size() const { return {width_, height_}; }
  bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  ScreenCell& At(int x, int y) { return cells_[static_cast<size_t>(y * width_ + x)]; }
  const ScreenCell& At(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }
  ScreenCell& operator[](size_t index) { return cells_[index]; }
  const ScreenCell& operator[](size_t index) const { return cells_[index]; }

  size_t size() const { return cells_.size(); }
  ScreenCell* data() { return cells_.data(); }
  const ScreenCell* data() const { return cells_.data(); }
  auto begin() { return cells_.begin(); }
  auto end() { return cells_.end(); }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }
  // Every cell becomes cell: the filled part is copied onto the rest in
  // doubling blocks, which runs at the speed of a memory copy.
  void fill(const ScreenCell& cell) {
    if (cells_.empty()) return;
    ScreenCell* p = cells_.data();
    const size_t n = cells_.size();
    p[0] = cell;
    for (size_t done = 1; done < n;) {
      const size_t block = std::min(done, n - done);
      std::memcpy(p + done, p, block * sizeof(ScreenCell));
      done += block;
    }
  }

  // A new size; every cell becomes blank.
  void Reset(int width, int height, ScreenCell blank = {}) {
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<size_t>(width * height), blank);
  }

  bool operator==(const ScreenImage&) const = default;

 private:
  int width_;
  int height_;
  std::vector<ScreenCell> cells_;
};

// Where the hardware-style text cursor stands and whether it shows.
struct CursorState {
  int x = 0;
  int y = 0;
  bool visible = false;
  bool operator==(const CursorState&) const = default;
};

}  // namespace platform
