// Measuring systems the way the renderer lays out columns: one position per
// column, one more for a repeat start sign, for front and for back effects,
// and one for the sign after a column that ends a bar. The first column
// stands at position 3, after the note names.
#include "document/page_systems.h"

#include <algorithm>

#include "document/column_sides.h"
#include "document/model/tab_document.h"

namespace {

constexpr int kPositionBeforeFirstColumn = 2;

// The positions column k takes before its bar end sign.
int ColumnPositions(const TabDocument& doc, int k, uint8_t sides) {
  int positions = 1;
  if (FlagKind(doc.ColumnFlags[k]) == cfRepeatStart) ++positions;
  if (sides & column_sides::kFront) ++positions;
  if (sides & column_sides::kBack) ++positions;
  return positions;
}

}  // namespace

int SystemLastColumn(const TabDocument& doc, int first, int visible_positions,
                     std::vector<uint8_t>* sides) {
  int x = kPositionBeforeFirstColumn;
  int last_bar_end = 0;
  for (int k = first; k <= ColumnLimit; ++k) {
    const uint8_t column_sides = column_sides::OfColumn(doc, k);
    x += ColumnPositions(doc, k, column_sides);
    if (x > visible_positions) return last_bar_end != 0 ? last_bar_end : std::max(first, k - 1);
    if (sides != nullptr) sides->push_back(column_sides);
    if (!EndsBar(doc.ColumnFlags[k])) continue;
    ++x;
    if (x > visible_positions) return last_bar_end != 0 ? last_bar_end : k;
    last_bar_end = k;
  }
  return ColumnLimit;
}

std::vector<SystemSpan> PageSpans(const TabDocument& doc, int first, int count,
                                  int visible_positions, std::vector<uint8_t>* sides) {
  std::vector<SystemSpan> spans;
  if (sides != nullptr) sides->clear();
  for (int start = first; static_cast<int>(spans.size()) < count && start <= ColumnLimit;) {
    const int last = SystemLastColumn(doc, start, visible_positions, sides);
    // Columns measured past the system's end belong to the next one.
    if (sides != nullptr) sides->resize(static_cast<size_t>(last - first + 1));
    spans.push_back({start, last});
    start = last + 1;
  }
  return spans;
}

int PageFirstColumnForCursor(const TabDocument& doc, int first, int count, int visible_positions) {
  const int cursor = doc.CurColumn;
  // Forward: the starts of the systems from first up to the cursor's.
  const int from = cursor >= first ? first : 1;
  std::vector<int> starts;
  for (int start = from;;) {
    starts.push_back(start);
    const int last = SystemLastColumn(doc, start, visible_positions);
    if (cursor <= last || last >= ColumnLimit) break;
    start = last + 1;
  }
  if (cursor < first) return starts.back();
  const int systems = static_cast<int>(starts.size());
  return starts[static_cast<size_t>(std::max(0, systems - count))];
}
