// How a view follows the column playback has moved to: the sequencer only
// names the column; the view that draws the song scrolls along.
#pragma once

#include <cstdint>
#include <functional>

namespace sound {

// How the cursor reached its new column: a repeat sent it back, or it
// advanced to the next column.
enum class ColumnMove : uint8_t { kJumpedBack, kAdvanced };

// Called with the cursor's new column after each move of playback.
using ColumnFollower = std::function<void(int column, ColumnMove move)>;

// The editor's rule: after a jump back, a column before the first one drawn
// becomes the first; after an advance the view scrolls right until the
// column stands at least eight columns from its right edge. left_column is the first column drawn
// and last_visible_column the last one (0 before the first drawing: no scrolling).
void KeepColumnInView(int column, ColumnMove move, int16_t& left_column,
                      uint16_t& last_visible_column);

// A follower that applies KeepColumnInView to the two numbers given (they
// outlive it).
ColumnFollower FollowInView(int16_t& left_column, uint16_t& last_visible_column);

}  // namespace sound
