// The capo line's words, read left to right with one position moving on.
#include "files/text_import_capo.h"

#include <algorithm>

#include "document/model/tab_document.h"

namespace files::text_import {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
  const char l = Lower(c);
  return l >= 'a' && l <= 'z';
}

class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}

  void SkipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  // Takes word (lower case) when it stands here, in any case, not followed
  // by a letter ("capo2" reads, "capon" does not).
  bool Take(std::string_view word) {
    if (text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (Lower(text_[pos_ + i]) != word[i]) return false;
    }
    const size_t end = pos_ + word.size();
    if (end < text_.size() && IsLetter(text_[end])) return false;
    pos_ = end;
    return true;
  }

  void SkipAny(std::string_view signs) {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || signs.find(text_[pos_]) != signs.npos)) {
      ++pos_;
    }
  }

  // A number of one to three digits.
  std::optional<int> Number() {
    int value = 0;
    size_t digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && digits < 3) {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  void TakeOrdinal() {
    for (std::string_view suffix : {"st", "nd", "rd", "th"}) {
      if (Take(suffix)) return;
    }
  }

  // Nothing but spaces left, or a remark that starts with a sign.
  bool EndsOrRemarks() {
    SkipSpaces();
    return pos_ == text_.size() ||
           std::string_view("(-,;.[").find(text_[pos_]) != std::string_view::npos;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<int> CapoOfLine(std::string_view decoded, bool leading_spaces) {
  Words words(decoded);
  if (leading_spaces) words.SkipSpaces();
  if (!words.Take("capo")) return std::nullopt;
  words.SkipAny(":-=");
  for (std::string_view filler : {"on", "at", "the"}) {
    if (words.Take(filler)) words.SkipSpaces();
  }
  const std::optional<int> fret = words.Number();
  if (!fret) return std::nullopt;
  words.TakeOrdinal();
  words.SkipSpaces();
  if (!words.Take("frets")) words.Take("fret");
  if (!words.EndsOrRemarks()) return std::nullopt;
  return std::min<int>(*fret, kMaxCapo);
}

}  // namespace files::text_import
