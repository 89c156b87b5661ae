// Screen image readers for tests, and the picture alphabet.
#include "support/screen_picture.h"

#include "screen/glyphs.h"

namespace kordex_test {
namespace {

std::string Utf8(char32_t code_point) {
  std::string out;
  platform::AppendUtf8(code_point, &out);
  return out;
}

}  // namespace

std::string Glyph(uint8_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return std::string(1, static_cast<char>(ch));
  // Frets 0 to 9 become plain digits: 130 gives '0' + 2, which is "2".
  if (ch >= 128 && ch <= 137) return std::string(1, static_cast<char>('0' + ch - 128));
  // The circled numbers lie in two separate Unicode runs, hence two ranges: 138 gives U+2469 (10)
  // and 148 gives U+2473 (20), while 149 starts again at U+3251 (21).
  if (ch >= 138 && ch <= 148) return Utf8(0x2469 + (ch - 138));  // frets 10..20
  if (ch >= 149 && ch <= 152) return Utf8(0x3251 + (ch - 149));  // frets 21..24
  switch (ch) {
    case 160:
      return "|";
    case 161:
      return ":";
    case 162:
      return ".";
    case 163:
      return "]";
    case 164:
      return Utf8(0xBB);
    case 165:
      return "[";
    case 166:
      return Utf8(0xAB);
    case 167:
      return Utf8(0x223F);
    case 168:
      return Utf8(0x02DC);
    default:
      // Control bytes, 0x7F and the high bytes not handled above end up here.
      return Utf8(platform::Cp437ToUnicode(ch));
  }
}

bool Inside(int x, int y) {
  // Measures against the fixed screen constants, not against the size of a particular image.
  return x >= 0 && x < platform::kScreenWidth && y >= 0 && y < platform::kScreenHeight;
}

std::string Cells(const platform::ScreenImage& image, int x, int y, int n) {
  std::string s;
  // Only the right edge is cut; x and y must already lie in the image. With kWholeRow as n, x + n
  // still fits an int.
  for (int i = x; i < x + n && i < image.Width(); ++i) {
    s.push_back(static_cast<char>(image.At(i, y).ch));
  }
  return s;
}

std::string RowCells(const platform::ScreenImage& image, int y) {
  return Cells(image, 0, y, image.Width());
}

uint8_t AttrAt(const platform::ScreenImage& image, int x, int y) {
  return image.At(x, y).attr;
}

std::string Glyphs(const platform::ScreenImage& image, int y, int x, int n) {
  std::string out;
  // One cell may add several UTF-8 bytes, so a byte offset in the result is not a column; search
  // Cells or RowCells for columns.
  for (int i = x; i < x + n && i < image.Width(); ++i) out += Glyph(image.At(i, y).ch);
  return out;
}

std::string Pic(const platform::ScreenImage& image, int y, int x, int n) {
  return TrimRight(Glyphs(image, y, x, n));
}

std::string ScreenPicture(const platform::ScreenImage& image) {
  std::string text;
  for (int y = 0; y < image.Height(); ++y) {
    if (y > 0) text.push_back('\n');
    text += Pic(image, y);
  }
  return text;
}

std::string AttrLetters(const platform::ScreenImage& image, int y,
                        const std::map<uint8_t, char>& legend, int x, int n) {
  std::string out;
  for (int i = x; i < x + n && i < image.Width(); ++i) {
    const auto found = legend.find(image.At(i, y).attr);
    // A '?' in the result can also come from a legend that maps an attribute to it.
    out.push_back(found == legend.end() ? '?' : found->second);
  }
  return out;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::pair<int, int> Find(const platform::ScreenImage& image, std::string_view text) {
  for (int y = 0; y < image.Height(); ++y) {
    // Raw bytes are one per cell, so the offset found is the column. A match cannot run over from
    // one row to the next, and empty text matches at (0, 0).
    const size_t at = RowCells(image, y).find(text);
    if (at != std::string::npos) return {static_cast<int>(at), y};
  }
  return {-1, -1};
}

}  // namespace kordex_test
