// Reading a screen image the way a test compares it: raw character bytes of
// a stretch of cells, attributes, and rows as UTF-8 pictures. Shared by every
// test that looks at a presented screen, whichever back end recorded it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/screen_image.h"

namespace kordex_test {

// n raw character bytes of row y from column x (cut at the right edge).
std::string Cells(const platform::ScreenImage& image, int x, int y, int n);

// Row y as its 80 raw character bytes.
std::string RowCells(const platform::ScreenImage& image, int y);

uint8_t AttrAt(const platform::ScreenImage& image, int x, int y);

// Cells x .. x+n-1 of row y as UTF-8, box drawing and arrows as they look,
// trailing blanks removed: for picture comparisons.
std::string Pic(const platform::ScreenImage& image, int y, int x = 0,
                int n = platform::kScreenWidth);

// The text without its trailing blanks.
std::string TrimRight(std::string s);

// Where text first appears in the raw bytes of a row, as (x, y); (-1, -1)
// when nowhere.
std::pair<int, int> Find(const platform::ScreenImage& image, std::string_view text);

}  // namespace kordex_test
