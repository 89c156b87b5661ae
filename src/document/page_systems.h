// A page of systems: on a view tall enough to show every track more than
// once, the song continues below the first system in further systems, each
// starting at the column after the last one the system above showed. Every
// system ends at the last bar end that fits the view's width, or, when a bar
// is wider than the view, at the last column that fits (the bar is cut at the
// view's edge and goes on in the next system), so the systems continue
// column for column. The page moves by whole systems only.
#pragma once

#include <cstdint>
#include <vector>

struct TabDocument;

// The columns one system shows.
struct SystemSpan {
  int first = 0;
  int last = 0;
};

// The last column of the system that starts at column first on a view
// visible_positions wide. When sides is given, the side bits of each column
// measured are appended to it.
int SystemLastColumn(const TabDocument& doc, int first, int visible_positions,
                     std::vector<uint8_t>* sides = nullptr);

// The systems of a page of count systems from column first; fewer when the
// grid ends before. sides receives the side bits of every column on the page,
// index k - first.
std::vector<SystemSpan> PageSpans(const TabDocument& doc, int first, int count,
                                  int visible_positions, std::vector<uint8_t>* sides = nullptr);

// The first column of a page of count systems that shows the cursor's
// column, moving from a page starting at first by whole systems: forward
// until the cursor's system is the last one shown, backward to the system of
// the cursor in the systems counted from column 1 (which a page reached from
// column 1 keeps to). Returns first when the cursor is already shown.
int PageFirstColumnForCursor(const TabDocument& doc, int first, int count, int visible_positions);
