// Writing into the tablature view's private screen image. Every primitive stays
// within the positions of its row.
#include "document/tab_draw_image.h"

#include <algorithm>

namespace {

constexpr int kSeparatorRow = 11;
constexpr uint8_t kHorizontalLine = 196;

// The positions of [pos, pos + count) that lie within 1..limit.
struct Span {
  int first;
  int last;
};

// Positions count from 1 and both ends are inclusive. With limit 80, position 79 and count 5 give
// 79..80; position -1 and count 4 give 1..2. When nothing fits, last is below first and the
// callers' loops do not run.
Span Clip(int pos, int count, int limit) {
  return {std::max(pos, 1), std::min(pos + count - 1, limit)};
}

}  // namespace

void TabImage::Resize(int visible_positions, int visible_rows) {
  const int positions = visible_positions + 2;
  const int rows = std::max(kRows, visible_rows + 4);
  // Stored before the early return because different views can share one image size: 15 and 21
  // visible rows both give 25 rows.
  VisiblePositions = visible_positions;
  VisibleRows = visible_rows;
  // At an unchanged size the old cells stay, so a drawing has to fill the image itself.
  if (positions == Positions && rows == Rows) return;
  Positions = positions;
  Rows = rows;
  Cells.Reset(positions, rows);
}

void FillImage(TabImage& image) {
  image.Cells.fill({' ', tab_attr::kBackground});
}

void DrawSeparator(TabImage& image, int row) {
  for (int pos = 1; pos <= image.VisiblePositions; ++pos) {
    image.At(row, pos) = {kHorizontalLine, tab_attr::kSeparator};
  }
}

void ClearImage(TabImage& image) {
  FillImage(image);
  DrawSeparator(image, kSeparatorRow);
}

void WriteText(TabImage& image, int row, int pos, uint8_t attr, std::string_view text) {
  Span span = Clip(pos, static_cast<int>(text.size()), image.Positions);
  for (int p = span.first; p <= span.last; ++p) {
    // The index counts from the unclipped start, so text cut at the left loses its first
    // characters: "ABCD" at position -1 shows "C" at position 1.
    image.At(row, p) = {static_cast<uint8_t>(text[p - pos]), attr};
  }
}

void WriteTextClipped(TabImage& image, int row, int pos, uint8_t attr, std::string_view text) {
  // Stops at the view's width, two positions short of the image limit that WriteText uses.
  Span span = Clip(pos, static_cast<int>(text.size()), image.VisiblePositions);
  for (int p = span.first; p <= span.last; ++p) {
    image.At(row, p) = {static_cast<uint8_t>(text[p - pos]), attr};
  }
}

void FillSpaces(TabImage& image, int row, int pos, uint8_t attr, int count) {
  if (count <= 0) return;
  Span span = Clip(pos, count, image.Positions);
  for (int p = span.first; p <= span.last; ++p) image.At(row, p) = {' ', attr};
}

void SetAttribute(TabImage& image, int row, int pos, uint8_t attr, int count) {
  if (count <= 0) return;
  Span span = Clip(pos, count, image.Positions);
  for (int p = span.first; p <= span.last; ++p) image.At(row, p).attr = attr;
}
