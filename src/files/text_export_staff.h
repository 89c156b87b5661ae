// The staff buffer of the text export: for every track written, eight lines of
// characters (top text line, strings 1 to 6, bottom text line) into which the
// columns of one output block are drawn side by side.
#pragma once

#include <array>
#include <string_view>

#include "document/model/tab_cell.h"

struct TabDocument;

namespace files {

class TextStaff {
 public:
  // Positions per line; a column started below the widest line limit always fits.
  static constexpr int kPositions = 180;

  // Where the last bar end of the block was drawn; Column 0 = none yet.
  struct BarEnd {
    int Column = 0;
    int LastPos = 0;
  };

  // tracks[0..track_count) are the track numbers written, in order.
  TextStaff(const TabDocument& doc, const int* tracks, int track_count);

  // Starts a block: string lines all "-", text lines all spaces, position 1.
  void Clear();

  // Draws column j at the current position and moves past it. closing marks
  // the last column written, which always ends with a bar.
  void RenderColumn(int j, bool closing);

  // The next free position (1-based).
  int Pos() const { return pos_; }
  const BarEnd& LastBar() const { return last_bar_; }

  // The first length positions of line (0..7) of the index-th track written.
  std::string_view Line(int index, int line, int length) const {
    return std::string_view(&lines_[index][line][1], static_cast<size_t>(length));
  }

 private:
  // Per-track values the drawing needs for every column.
  struct TrackView {
    const TTabCell* cells = nullptr;  // column c at cells[c - 1]
    int first_string = 7;             // 7 - Strings, kept within 1..7
    int star_line = 3;                // upper line of a repeat sign's two "*"
  };
  using LineChars = std::array<char, kPositions + 2>;

  void DrawRepeatStart();
  void DrawBar(uint8_t flag);

  const TabDocument& doc_;
  int track_count_;
  std::array<TrackView, MaxTracks> tracks_{};
  std::array<std::array<LineChars, 8>, MaxTracks> lines_{};
  int pos_ = 1;
  bool note_spacer_ = false;
  BarEnd last_bar_;
};

}  // namespace files
