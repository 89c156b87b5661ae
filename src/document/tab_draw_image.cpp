// Writing into the tablature view's private screen image. Every primitive stays
// within the 80 positions of its row.
#include "document/tab_draw_image.h"

#include <algorithm>

namespace {

// Turns runs of text, spaces or attributes into writes on single cells of the image. The writers
// cut a run to the row through Clip and then store through At, which checks nothing itself, so the
// row must already be within 1..25. Nothing is kept between calls except the image, where a later
// write replaces an earlier one.
constexpr int kSeparatorRow = 11;
constexpr uint8_t kHorizontalLine = 196;

// The positions of [pos, pos + count) that lie within 1..limit.
struct Span {
  int first;
  int last;
};

// Both ends are inclusive, and last below first means an empty run. Clip(79, 5, 80) gives 79..80;
// a count of 0 gives last = pos - 1, so the callers' loops do nothing.
Span Clip(int pos, int count, int limit) {
  return {std::max(pos, 1), std::min(pos + count - 1, limit)};
}

}  // namespace

void ClearImage(TabImage& image) {
  image.Cells.fill({' ', tab_attr::kBackground});
  for (int pos = 1; pos <= TabImage::kVisiblePositions; ++pos) {
    image.At(kSeparatorRow, pos) = {kHorizontalLine, tab_attr::kSeparator};
  }
}

void WriteText(TabImage& image, int row, int pos, uint8_t attr, std::string_view text) {
  Span span = Clip(pos, static_cast<int>(text.size()), TabImage::kPositions);
  // Indexing by p - pos keeps the text in place when its start is cut off: with pos -1 the first
  // cell written is 1 and takes text[2].
  for (int p = span.first; p <= span.last; ++p) {
    image.At(row, p) = {static_cast<uint8_t>(text[p - pos]), attr};
  }
}

void WriteTextClipped(TabImage& image, int row, int pos, uint8_t attr, std::string_view text) {
  Span span = Clip(pos, static_cast<int>(text.size()), TabImage::kVisiblePositions);
  for (int p = span.first; p <= span.last; ++p) {
    image.At(row, p) = {static_cast<uint8_t>(text[p - pos]), attr};
  }
}

void FillSpaces(TabImage& image, int row, int pos, uint8_t attr, int count) {
  if (count <= 0) return;
  Span span = Clip(pos, count, TabImage::kPositions);
  for (int p = span.first; p <= span.last; ++p) image.At(row, p) = {' ', attr};
}

void SetAttribute(TabImage& image, int row, int pos, uint8_t attr, int count) {
  if (count <= 0) return;
  Span span = Clip(pos, count, TabImage::kPositions);
  for (int p = span.first; p <= span.last; ++p) image.At(row, p).attr = attr;
}
