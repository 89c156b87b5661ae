// Reading a screen image the way a test compares it: raw character bytes of a
// stretch of cells, attributes, and rows as UTF-8 pictures in the one picture
// alphabet of the tests:
//
//   ASCII as it stands; frets 0..24 (128..152) as "0".."9", "⑩".."⑳", "㉑".."㉔";
//   ruler ticks (160..162) as "|" beat, ":" half, "." quarter; repeat signs
//   (163..166) as "]" repeat, "»" repeat with dots, "[" repeat start, "«"
//   repeat start with dots; wave and tilde (167, 168) as "∿" and "˜"; every
//   other byte as its code page 437 character (box drawing, arrows, shades).
//
// Attributes become letters through a legend the test gives, '?' for any
// attribute not in it. A whole screen (ScreenPicture) is 25 rows joined with
// '\n' (as many as the image has), each without trailing blanks, so a test about a whole screen can
// compare it with one raw string literal.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "screen/screen_image.h"

namespace kordex_test {

// A count of cells that reaches the end of any row.
constexpr int kWholeRow = 1 << 20;

// One screen byte in the picture alphabet.
std::string Glyph(uint8_t ch);

bool Inside(int x, int y);

// n raw character bytes of row y from column x (cut at the right edge).
std::string Cells(const platform::ScreenImage& image, int x, int y, int n);

// Row y as its raw character bytes (80 on an 80 x 25 screen).
std::string RowCells(const platform::ScreenImage& image, int y);

uint8_t AttrAt(const platform::ScreenImage& image, int x, int y);

// Cells x .. x+n-1 of row y in the picture alphabet, blanks kept.
std::string Glyphs(const platform::ScreenImage& image, int y, int x = 0, int n = kWholeRow);

// The same with trailing blanks removed: for picture comparisons.
std::string Pic(const platform::ScreenImage& image, int y, int x = 0, int n = kWholeRow);

// The whole screen: the Pic rows (25 at 80 x 25) joined with '\n'.
std::string ScreenPicture(const platform::ScreenImage& image);

// Cells x .. x+n-1 of row y as attribute letters.
std::string AttrLetters(const platform::ScreenImage& image, int y,
                        const std::map<uint8_t, char>& legend, int x = 0, int n = kWholeRow);

// The text without its trailing blanks.
std::string TrimRight(std::string s);

// Text repeated count times, to build long rows of a picture.
std::string Repeat(std::string_view text, int count);

// Where text first appears in the raw bytes of a row, as (x, y); (-1, -1)
// when nowhere.
std::pair<int, int> Find(const platform::ScreenImage& image, std::string_view text);

}  // namespace kordex_test
