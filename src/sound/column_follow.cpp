#include "sound/column_follow.h"

#include "document/model/tab_document.h"

namespace sound {
namespace {

// The view keeps the played column at least this many columns from its
// right edge.
constexpr int kScrollMargin = 8;

}  // namespace

void KeepColumnInView(int column, ColumnMove move, int16_t& left_column,
                      uint16_t& last_visible_column) {
  if (move == ColumnMove::kJumpedBack) {
    if (column < left_column) left_column = static_cast<int16_t>(column);
    return;
  }
  if (last_visible_column == 0) return;
  while (last_visible_column - kScrollMargin < column && left_column < ColumnLimit) {
    ++left_column;
    ++last_visible_column;
  }
}

ColumnFollower FollowInView(int16_t& left_column, uint16_t& last_visible_column) {
  return [&left_column, &last_visible_column](int column, ColumnMove move) {
    KeepColumnInView(column, move, left_column, last_visible_column);
  };
}

}  // namespace sound
