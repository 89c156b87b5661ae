// Line splitting, decoding to text positions and the string-line test.
#include "files/text_import_lines.h"

#include "os/utf8.h"

#include <algorithm>
#include <array>

#include "files/text_tab_signs.h"

namespace files::text_import {

bool LineSplitter::Next(std::string_view& line) {
  if (pos_ >= bytes_.size()) return false;
  const char* data = reinterpret_cast<const char*>(bytes_.data());
  const size_t start = pos_;
  size_t end = start;
  while (end < bytes_.size() && data[end] != '\n' && data[end] != '\r') ++end;
  line = std::string_view(data + start, end - start);
  pos_ = end;
  if (pos_ < bytes_.size()) {
    if (data[pos_] == '\r' && pos_ + 1 < bytes_.size() && data[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return true;
}

namespace {

// The length of the UTF-8 sequence that starts at raw[i], 0 when none does.
size_t Utf8Length(std::string_view raw, size_t i, uint32_t* code) {
  const platform::Utf8Sequence sequence = platform::Utf8SequenceAt(raw, i);
  *code = sequence.code;
  return sequence.length;
}

bool IsDashCode(uint32_t code) {
  return (code >= 0x2010 && code <= 0x2015) || code == 0x2212;
}

bool IsNameLetter(char c) {
  return (c >= 'A' && c <= 'G') || (c >= 'a' && c <= 'g');
}

int PitchClassOf(char letter) {
  static constexpr int kClasses[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char upper = letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter;
  return kClasses[upper - 'A'];
}

bool IsBodyCharacter(char c) {
  return text_signs::IsBodyCharacter(c);
}

bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string DecodeLine(std::string_view raw, size_t max_positions, bool* cut) {
  std::string out;
  DecodeLineInto(raw, max_positions, cut, out);
  return out;
}

void DecodeLineInto(std::string_view raw, size_t max_positions, bool* cut, std::string& out) {
  out.clear();
  out.reserve(std::min(raw.size(), max_positions));
  size_t i = 0;
  while (i < raw.size()) {
    if (out.size() >= max_positions) break;
    // Printable ASCII, most of any tab, is copied a run at a time.
    size_t run = i;
    const size_t run_end = std::min(raw.size(), i + (max_positions - out.size()));
    while (run < run_end && static_cast<uint8_t>(raw[run]) >= 0x20 &&
           static_cast<uint8_t>(raw[run]) < 0x7F) {
      ++run;
    }
    if (run > i) {
      out.append(raw.data() + i, run - i);
      i = run;
      continue;
    }
    const auto byte = static_cast<uint8_t>(raw[i]);
    if (byte < 0x80) {
      if (byte == '\t') {
        const size_t next = std::min((out.size() / 8 + 1) * 8, max_positions);
        out.append(next - out.size(), ' ');
      } else if (byte == '\f') {
        // A page break of a printed export: no position of its own.
      } else if (byte < 0x20 || byte == 0x7F) {
        out += '?';
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    uint32_t code = 0;
    const size_t length = Utf8Length(raw, i, &code);
    if (length != 0) {
      out += IsDashCode(code) ? '-' : '?';
      i += length;
    } else {
      out += byte == 0x96 || byte == 0x97 ? '-' : '?';
      ++i;
    }
  }
  if (cut != nullptr && i < raw.size()) *cut = true;
}

namespace {

// The part of a line between its leading and its trailing spaces.
struct Span {
  size_t begin = 0;
  size_t end = 0;
  bool Empty() const { return begin == end; }
};

Span Trimmed(std::string_view line) {
  Span span{0, line.size()};
  while (span.end > 0 && line[span.end - 1] == ' ') --span.end;
  while (span.begin < span.end && line[span.begin] == ' ') ++span.begin;
  return span;
}

// A string name in front of the body: "e", "D#", "Eb", each followed by ":",
// "|", " :" or " |" (Kordex's "E :"), or by a filler right away or after
// one space. Without a name, a body starts at a ":" or "|" (after it) or at
// the first character.
struct StringName {
  int pitch_class = -1;
  size_t body = 0;
};

// The accidental after a name letter at line[j]: 1 for "#", -1 for a "b"
// that is followed by what ends a name, 0 for none.
int AccidentalAt(std::string_view line, size_t j, size_t end) {
  if (j < end && line[j] == '#') return 1;
  if (j + 1 < end && line[j] == 'b') {
    const char next = line[j + 1];
    if (next == ' ' || next == ':' || next == '|' || IsFiller(next)) return -1;
  }
  return 0;
}

bool NamedBodyStart(std::string_view line, size_t k, size_t end, size_t* body) {
  if (k + 1 < end && line[k] == ' ' && (line[k + 1] == ':' || line[k + 1] == '|')) ++k;
  if (k < end && (line[k] == ':' || line[k] == '|')) {
    *body = k + 1;
    return true;
  }
  if (k < end && IsFiller(line[k])) {
    *body = k;
    return true;
  }
  if (k + 1 < end && line[k] == ' ' && IsFiller(line[k + 1])) {
    *body = k + 1;
    return true;
  }
  return false;
}

StringName ReadStringName(std::string_view line, Span span) {
  StringName name;
  const size_t i = span.begin;
  name.body = i;
  if (IsNameLetter(line[i])) {
    const int accidental = AccidentalAt(line, i + 1, span.end);
    const size_t after = i + 1 + (accidental != 0 ? 1 : 0);
    if (NamedBodyStart(line, after, span.end, &name.body)) {
      name.pitch_class = (PitchClassOf(line[i]) + accidental + 12) % 12;
    }
  } else if (line[i] == ':' || line[i] == '|') {
    name.body = i + 1;
  }
  return name;
}

// Words written after the staff's last bar ("|  let ring") are not part of
// it: the end of the body without them.
size_t EndBeforeWords(std::string_view line, size_t body, size_t end) {
  const size_t last_bar = line.substr(0, end).find_last_of(text_signs::kBar);
  if (last_bar == std::string_view::npos || last_bar < body || last_bar + 1 >= end ||
      line[last_bar + 1] != ' ') {
    return end;
  }
  for (size_t k = last_bar + 1; k < end; ++k) {
    if (!IsFiller(line[k]) && !IsBodyCharacter(line[k])) return last_bar + 1;
  }
  return end;
}

// Whether c may begin or end a body: what a staff is made of, but no capital
// letter besides "X" ("+----+" and "PM----|" are drawings and playing hints).
bool EdgeCharacter(char c) {
  return IsFiller(c) || (IsBodyCharacter(c) && !(c >= 'A' && c <= 'W'));
}

// A body is made of staff characters, holds a filler or a bar sign (every
// line Kordex writes ends in a bar), and has few characters that are none of
// these. How densely frets stand does not matter.
bool HasBodyCharacters(std::string_view body) {
  size_t first = 0;
  while (first < body.size() && body[first] == ' ') ++first;
  if (first == body.size() || !EdgeCharacter(body[first]) || !EdgeCharacter(body.back())) {
    return false;
  }
  bool framed = false;
  size_t unknown = 0;
  for (const char c : body) {
    if (IsFiller(c) || c == text_signs::kBar) {
      framed = true;
    } else if (!IsBodyCharacter(c)) {
      ++unknown;
    }
  }
  return framed && unknown <= std::max<size_t>(2, body.size() / 8);
}

// The end of the staff's frame: the body without an "xN" written after its
// last bar (a repeat count standing out of the staff).
size_t FrameEnd(std::string_view line, size_t body, size_t end) {
  size_t k = end;
  while (k > body && IsDigitChar(line[k - 1])) --k;
  if (k == end || k == body || (line[k - 1] != 'x' && line[k - 1] != 'X')) return end;
  size_t before = k - 1;
  while (before > body && line[before - 1] == ' ') --before;
  return before > body && line[before - 1] == text_signs::kBar ? before : end;
}

// The positions of the bar signs between body and end, counted from the body
// start and folded into one number; 0 for none.
uint64_t BarSignature(std::string_view line, size_t body, size_t end) {
  uint64_t signature = 0;
  for (size_t k = body; k < end; ++k) {
    if (line[k] != text_signs::kBar) continue;
    signature = (signature ^ (k - body + 1)) * 1099511628211ull;
  }
  return signature;
}

}  // namespace

LineKind ClassifyLine(std::string_view line, StringLineParts* parts) {
  const Span span = Trimmed(line);
  if (span.Empty()) return LineKind::Blank;
  const std::string_view trimmed = line.substr(span.begin, span.end - span.begin);
  if (trimmed.find_first_not_of('=') == std::string_view::npos) {
    return trimmed.size() >= 3 ? LineKind::Separator : LineKind::Text;
  }
  const StringName name = ReadStringName(line, span);
  if (name.body >= span.end) return LineKind::Text;
  const size_t end = EndBeforeWords(line, name.body, span.end);
  if (!HasBodyCharacters(line.substr(name.body, end - name.body))) return LineKind::Text;
  if (parts != nullptr) {
    const size_t frame_end = FrameEnd(line, name.body, end);
    *parts = {name.pitch_class, name.body, end, frame_end,
              BarSignature(line, name.body, frame_end)};
  }
  return LineKind::String;
}

bool SameStaffShape(const StringLineParts& a, const StringLineParts& b) {
  return a.frame_end - a.body_start == b.frame_end - b.body_start ||
         (a.bar_signature != 0 && a.bar_signature == b.bar_signature);
}

namespace {

// The words of a line, split at spaces.
template <typename Visit>
void ForEachWord(std::string_view line, Visit&& visit) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t end = i;
    while (end < line.size() && line[end] != ' ') ++end;
    if (end > i) visit(line.substr(i, end - i));
    i = end;
  }
}

bool StartsWith(std::string_view text, size_t at, std::string_view part) {
  return text.substr(at, part.size()) == part;
}

// A chord name: a root (A to G, "#" or "b"), a quality made of "m", "maj",
// "min", "dim", "aug", "sus", "add", "M", digits, "+", "-", "#", "b" and
// brackets, and a bass note or added degree after "/".
bool IsChordName(std::string_view word) {
  auto root = [&word](size_t at) {
    if (at >= word.size() || word[at] < 'A' || word[at] > 'G') return std::string_view::npos;
    ++at;
    if (at < word.size() && (word[at] == '#' || word[at] == 'b')) ++at;
    return at;
  };
  size_t i = root(0);
  if (i == std::string_view::npos) return false;
  static constexpr std::string_view kQualities[] = {"maj", "min", "dim", "aug", "sus", "add", "m",
                                                    "M",   "+",   "-",   "#",   "b",   "(",   ")"};
  while (i < word.size() && word[i] != '/') {
    if (IsDigitChar(word[i])) {
      ++i;
      continue;
    }
    size_t next = i;
    for (std::string_view quality : kQualities) {
      if (StartsWith(word, i, quality)) {
        next = i + quality.size();
        break;
      }
    }
    if (next == i) return false;
    i = next;
  }
  if (i == word.size()) return true;
  ++i;  // the "/"
  const size_t bass = root(i);
  if (bass == word.size()) return true;
  while (i < word.size() && IsDigitChar(word[i])) ++i;
  return i == word.size() && i > 0 && IsDigitChar(word[i - 1]);
}

// Signs that stand between chord names: bar signs, dashes, "%" for the bar
// again, "N.C." for no chord, and repeat counts ("x2", "(x2)").
bool IsBetweenChords(std::string_view word) {
  if (word == "N.C." || word == "NC") return true;
  if (word.find_first_not_of("|-/%.:*") == std::string_view::npos) return true;
  if (word.front() == '(' && word.back() == ')' && word.size() > 2) {
    word = word.substr(1, word.size() - 2);
  }
  return word.size() >= 2 && (word[0] == 'x' || word[0] == 'X') &&
         word.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

std::string Lowered(std::string_view word) {
  std::string lower;
  for (char c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || c == '-') lower += c;
  }
  while (!lower.empty() && lower.back() == '-') lower.pop_back();
  return lower;
}

// A word without the square brackets some tabs write around chord names.
std::string_view Unbracketed(std::string_view word) {
  if (word.size() > 2 && word.front() == '[' && word.back() == ']') {
    return word.substr(1, word.size() - 2);
  }
  return word;
}

bool IsSectionWord(std::string_view word) {
  static constexpr std::string_view kSections[] = {
      "intro", "verse",   "chorus", "pre-chorus", "prechorus",    "bridge",    "outro", "solo",
      "riff",  "refrain", "ending", "interlude",  "instrumental", "breakdown", "coda",  "tag"};
  const std::string lower = Lowered(word);
  for (std::string_view section : kSections) {
    if (lower == section) return true;
  }
  return false;
}

bool IsHeading(std::string_view text, size_t words) {
  if (text.size() > 40) return false;
  if (text.front() == '[' && text.back() == ']') return true;
  if (text.back() == ':' && words <= 4) return true;
  if (words > 3) return false;
  bool section = false;
  size_t k = 0;
  ForEachWord(text, [&](std::string_view word) {
    if (k++ < 2 && IsSectionWord(word)) section = true;
  });
  return section;
}

}  // namespace

TextWords WordsOf(std::string_view decoded) {
  const Span span = Trimmed(decoded);
  if (span.Empty()) return TextWords::Other;
  const std::string_view text = decoded.substr(span.begin, span.end - span.begin);
  size_t words = 0, chords = 0, others = 0;
  ForEachWord(text, [&](std::string_view word) {
    ++words;
    if (IsChordName(word) || IsChordName(Unbracketed(word))) {
      ++chords;
    } else if (!IsBetweenChords(word)) {
      ++others;
    }
  });
  if (chords > 0 && others == 0) return TextWords::ChordNames;
  return IsHeading(text, words) ? TextWords::Heading : TextWords::Other;
}

}  // namespace files::text_import
