// The lines of a plain-text tab: splitting the bytes at any line end, turning
// one line into one character per text position, and telling string lines
// (an optional string name, ":" or "|", then the body) from other lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace files::text_import {

// Positions of a line that are read; the rest of a longer line is cut. A staff
// of 4,000 columns needs at most ten positions a column.
constexpr size_t kMaxLinePositions = 65536;

// Hands out the lines of bytes one by one; a line ends at CR LF, LF or CR.
class LineSplitter {
 public:
  explicit LineSplitter(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // The next line without its line end; false after the last one.
  bool Next(std::string_view& line);

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// One character per text position: ASCII as it is (tab characters expanded to
// the next multiple of 8, form feeds dropped), the dashes of UTF-8 and of
// Windows-1252 (0x96, 0x97) as "-", any other character as "?". At most
// max_positions positions; cut is set when the line held more.
std::string DecodeLine(std::string_view raw, size_t max_positions, bool* cut);
// The same into out, which is cleared first (and keeps its capacity).
void DecodeLineInto(std::string_view raw, size_t max_positions, bool* cut, std::string& out);

enum class LineKind { Blank, String, Separator, Text };

// A string line: the pitch class its name gives (0 = C .. 11 = B, -1 for a
// line without a name) and where its body starts.
struct StringLineParts {
  int pitch_class = -1;
  size_t body_start = 0;
  size_t body_end = 0;         // after the last character that is not a space
  size_t frame_end = 0;        // body_end, or where an "xN" after the last bar starts
  uint64_t bar_signature = 0;  // the bar signs' places in the body, before frame_end
};

// The kind of a decoded line. A separator is a line of "=" alone; a string
// line is an optional name ("e", "E", "D#", "Eb", ...; "E :" and "Db:" as
// Kordex writes them), an optional ":" or "|", then a body of staff
// characters (fillers "-" and "=", frets, bar signs, effect signs) holding a
// filler or a bar sign. Whether a string line belongs to a staff is told by
// its neighbours (SameStaffShape).
LineKind ClassifyLine(std::string_view decoded, StringLineParts* parts);

// Whether two string lines have the shape of lines of one staff: bodies of
// one length (an "xN" after the last bar aside), or bar signs in the same
// places of the bodies.
bool SameStaffShape(const StringLineParts& a, const StringLineParts& b);

// What a text line near a staff holds, told by its words: chord names alone
// ("Am  G/B  F#m7", with "|", "-", "%" or "x2" between them), a heading
// ("Chorus:", "[Verse 2]", "Intro", "Guitar solo"), or other words (lyrics,
// hints). A line of chord names is never a heading.
enum class TextWords { Other, ChordNames, Heading };
TextWords WordsOf(std::string_view decoded);

// Whether a decoded body character fills a string line ("-" or "=").
constexpr bool IsFiller(char c) {
  return c == '-' || c == '=';
}

}  // namespace files::text_import
