// The tablature view's private screen image and the few primitives that write
// into it. Drawing builds the whole picture here first so that the screen is
// updated in one copy and never shows a half-drawn staff.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/screen_image.h"

// Attribute bytes of the tablature picture (background in the high four bits).
namespace tab_attr {
constexpr uint8_t kBackground = 0x1F;     // white on blue: background, note names, signs
constexpr uint8_t kSeparator = 0x19;      // light blue: separator line, track-effect letters
constexpr uint8_t kStringLine = 0x17;     // light grey: "-" and ruler ticks
constexpr uint8_t kFret = 0x1A;           // light green: fret numbers
constexpr uint8_t kFretPlaying = 0x12;    // green: frets of the played column
constexpr uint8_t kEffect = 0x1B;         // light cyan: note effects, "x" and "*"
constexpr uint8_t kEffectPlaying = 0x13;  // cyan: "x" and "*" of the played column
constexpr uint8_t kText = 0x1E;           // yellow: text lines, repeat counts
constexpr uint8_t kInvalid = 0x4F;        // white on red: "?" for a damaged fret byte
constexpr uint8_t kMarked = 0x3F;         // white on cyan: marked positions
}  // namespace tab_attr

// The picture of a view, in rows and positions numbered from 1 as the
// drawing rules count them. For the view of an 80 x 25 screen (78 x 21) it
// has 25 rows of 80 positions; only rows 1..VisibleRows and positions
// 1..VisiblePositions fall inside the view, and the rest exists so that
// drawing never needs to check the view's height.
//
//   Cells index = (row - 1) * Positions + (pos - 1), the layout of platform::ScreenImage
struct TabImage {
  static constexpr int kRows = 25;
  static constexpr int kPositions = 80;
  static constexpr int kVisibleRows = 21;
  static constexpr int kVisiblePositions = 78;

  int Rows = kRows;
  int Positions = kPositions;
  int VisibleRows = kVisibleRows;
  int VisiblePositions = kVisiblePositions;
  platform::ScreenImage Cells{kPositions, kRows};

  // The picture of a view visible_positions x visible_rows: two positions
  // more than the view, and four rows more (at least 25).
  void Resize(int visible_positions, int visible_rows);

  platform::ScreenCell& At(int row, int pos) { return Cells.At(pos - 1, row - 1); }
  const platform::ScreenCell& At(int row, int pos) const { return Cells.At(pos - 1, row - 1); }
};

// Every position becomes a space on blue; row 11 gets the separator line
// across the view (78 characters 196 in light blue at 80 x 25).
void ClearImage(TabImage& image);

// Every position becomes a space on blue.
void FillImage(TabImage& image);

// The separator line across the view on one row.
void DrawSeparator(TabImage& image, int row);

// Writes Text with Attr from Pos on, dropping what falls beyond the image
// (position 80 at 80 x 25).
void WriteText(TabImage& image, int row, int pos, uint8_t attr, std::string_view text);

// Writes one character at Pos unless Pos lies beyond the view's width
// (position 78 at 80 x 25).
inline void WriteCharClipped(TabImage& image, int row, int pos, uint8_t attr, uint8_t ch) {
  if (pos >= 1 && pos <= image.VisiblePositions) image.At(row, pos) = {ch, attr};
}

// Like WriteText, but characters beyond the view's width are dropped.
void WriteTextClipped(TabImage& image, int row, int pos, uint8_t attr, std::string_view text);

// Count spaces with Attr from Pos on; nothing when Count <= 0.
void FillSpaces(TabImage& image, int row, int pos, uint8_t attr, int count);

// Changes the attribute of Count positions from Pos on, keeping the characters.
void SetAttribute(TabImage& image, int row, int pos, uint8_t attr, int count);
