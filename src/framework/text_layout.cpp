// Line breaking shared by static texts and message boxes.
#include "framework/text_layout.h"

namespace {

// Cuts a text into lines of at most the given width, one per pass of the loop. Each pass finds the
// line's end, stores it, then skips the break or blanks that follow.
bool IsBreak(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::vector<TTextLine> WrapText(std::string_view text, int width) {
  std::vector<TTextLine> lines;
  if (width <= 0) return lines;
  const size_t w = static_cast<size_t>(width);
  size_t p = 0;
  bool centered = false;
  bool line_start = true;
  while (p < text.size()) {
    if (line_start && text[p] == 3) {
      centered = true;
      ++p;
    }
    size_t q = p;
    while (q < text.size() && !IsBreak(text[q]) && q - p < w) ++q;
    bool wrapped = false;
    // The line is full and the next character continues a word, so back up to the last blank. At
    // width 8 "hello world" yields "hello" and "world"; a word with no blank before it is cut at
    // the width.
    if (q - p == w && q < text.size() && !IsBreak(text[q]) && text[q] != ' ') {
      size_t k = q;
      while (k > p && text[k - 1] != ' ') --k;
      if (k > p) {
        q = k;
        wrapped = true;
      }
    }
    size_t end = q;
    if (wrapped) {
      while (end > p && text[end - 1] == ' ') --end;
    }
    lines.push_back({std::string(text.substr(p, end - p)), centered});
    p = q;
    if (p < text.size() && IsBreak(text[p])) {
      if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n') ++p;
      ++p;
      // Centring lasts through wrapped lines and ends only at a real break.
      centered = false;
      line_start = true;
    } else {
      while (p < text.size() && text[p] == ' ') ++p;
      line_start = false;
    }
  }
  return lines;
}
