// Breaking a text into display lines: CR (or LF, or CR LF) ends a line, long
// lines wrap at the last blank that fits, and character 3 at the start of a
// line centres it (and the lines it wraps into).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TTextLine {
  std::string text;
  bool centered = false;
};

std::vector<TTextLine> WrapText(std::string_view text, int width);
