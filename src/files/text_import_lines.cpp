// Line splitting, decoding to text positions and the string-line test.
#include "files/text_import_lines.h"

#include <algorithm>
#include <array>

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
  const auto lead = static_cast<uint8_t>(raw[i]);
  size_t length = 0;
  uint32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > raw.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(raw[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  *code = value;
  return length;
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

// Characters a tab body is made of, besides fillers.
constexpr std::array<bool, 256> kBodyCharacters = [] {
  std::array<bool, 256> table{};
  for (char c : std::string_view("0123456789|: xX*hp/\\brtsw()<>{}~^vHPBRTSW")) {
    table[static_cast<uint8_t>(c)] = true;
  }
  return table;
}();

bool IsBodyCharacter(char c) {
  return kBodyCharacters[static_cast<uint8_t>(c)];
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

LineKind ClassifyLine(std::string_view line, StringLineParts* parts) {
  size_t end = line.size();
  while (end > 0 && line[end - 1] == ' ') --end;
  size_t i = 0;
  while (i < end && line[i] == ' ') ++i;
  if (i == end) return LineKind::Blank;
  if (std::all_of(line.begin() + static_cast<ptrdiff_t>(i),
                  line.begin() + static_cast<ptrdiff_t>(end), [](char c) { return c == '='; })) {
    return end - i >= 3 ? LineKind::Separator : LineKind::Text;
  }

  // The string name and what ends it.
  int pitch_class = -1;
  size_t body = i;
  bool separated = false;  // a name and ":" or "|" in front of the body
  if (IsNameLetter(line[i])) {
    size_t j = i + 1;
    int accidental = 0;
    if (j < end && line[j] == '#') {
      accidental = 1;
      ++j;
    } else if (j + 1 < end && line[j] == 'b' &&
               (line[j + 1] == ' ' || line[j + 1] == ':' || line[j + 1] == '|' ||
                IsFiller(line[j + 1]))) {
      accidental = -1;
      ++j;
    }
    size_t k = j;
    if (k + 1 < end && line[k] == ' ' && (line[k + 1] == ':' || line[k + 1] == '|')) ++k;
    bool named = false;
    if (k < end && (line[k] == ':' || line[k] == '|')) {
      body = k + 1;
      named = true;
      separated = true;
    } else if (k < end && IsFiller(line[k])) {
      body = k;
      named = true;
    } else if (k + 1 < end && line[k] == ' ' && IsFiller(line[k + 1])) {
      body = k + 1;
      named = true;
    }
    if (named) pitch_class = (PitchClassOf(line[i]) + accidental + 12) % 12;
  } else if (line[i] == ':' || line[i] == '|') {
    body = i + 1;
  }
  if (body >= end) return LineKind::Text;

  // Words written after the staff's last bar ("|  let ring") are not part of it.
  const size_t last_bar = line.substr(0, end).find_last_of('|');
  if (last_bar != std::string_view::npos && last_bar >= body && last_bar + 1 < end &&
      line[last_bar + 1] == ' ') {
    bool words = false;
    for (size_t k = last_bar + 1; k < end && !words; ++k) {
      words = !IsFiller(line[k]) && !IsBodyCharacter(line[k]);
    }
    if (words) {
      end = last_bar + 1;
    }
  }
  size_t fillers = 0, unknown = 0, non_space = 0;
  for (size_t k = body; k < end; ++k) {
    const char c = line[k];
    if (c != ' ') ++non_space;
    if (IsFiller(c)) {
      ++fillers;
    } else if (!IsBodyCharacter(c)) {
      ++unknown;
    }
  }
  const size_t length = end - body;
  // A block of one column ("E :0|") has no filler; its name and ":" tell it.
  const bool short_block = separated && pitch_class >= 0 && unknown == 0 && length <= 12;
  // A body begins and ends with what a staff is made of ("+----+" and
  // "PM----|" are drawings and playing hints, not strings).
  size_t first = body;
  while (first < end && line[first] == ' ') ++first;
  auto known = [](char c) {
    return IsFiller(c) || (IsBodyCharacter(c) && !(c >= 'A' && c <= 'W'));  // no capitals but X
  };
  if (!known(line[first]) || !known(line[end - 1])) return LineKind::Text;
  const bool mostly_fillers = fillers >= 1 && fillers * 4 >= non_space;
  if (!(short_block || mostly_fillers) || unknown > std::max<size_t>(2, length / 8)) {
    return LineKind::Text;
  }
  if (parts != nullptr) *parts = {pitch_class, body, end};
  return LineKind::String;
}

}  // namespace files::text_import
