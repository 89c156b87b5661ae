// The positions of a system become columns in four steps: Kordex's repeat
// signs (which span all string lines) are found first; each string line is
// then read into frets, signs and bar marks; then the positions become
// columns. In Kordex's own export the frets of all lines that overlap form one
// column and positions that hold only fillers become empty columns, except the
// single spacer the export draws between two fret columns. In any other tab
// every position a string line fills is a column of its own (frets, effect
// signs, fillers, a two-digit fret's second digit), so the tab's spacing is
// its rhythm; bar signs and repeat marks take no column.
#include "files/text_import_columns.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "files/text_tab_signs.h"

namespace files::text_import {

namespace {

enum Mark : uint8_t {
  kConsumed = 1,   // part of a repeat sign or repeat start spanning all lines
  kColumnPos = 2,  // a fret, "x" or "*" of some line
  kFrontPos = 4,   // an effect sign of some line, standing in front of its fret
  kBarPos = 8,     // a bar mark or "xN" of some line
  kRepeatStartPos = 16,
  kBackPos = 32,  // an effect sign of some line, standing behind its fret
};

// Positions where a text line holds a character: the export's spacer never
// does, so such a position is a column of its own.
constexpr uint8_t kTextPos = 1;

enum class TokenKind : uint8_t { Fret, Muted, Stop, Front, Back };
struct Token {
  int row;
  int start;
  int end;
  TokenKind kind;
  uint8_t value;    // the fret number or the effect code
  int target = -1;  // an effect's note on its line: where that fret starts
};

enum class EventKind : uint8_t { Bar, RepeatEnd, RepeatSign, RepeatStart, Times };
struct Event {
  int pos;
  EventKind kind;
  int value;
};

struct Group {
  int start;
  int end;
  int head;         // first position, effects in front and a repeat start included
  bool has_fret;    // a fret number on some line (what sets the export's spacer)
  int first_token;  // into the sorted cell tokens
  int token_count;
  int column = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

class SystemReader {
 public:
  SystemReader(const std::vector<SystemRow>& rows, bool export_spacing, SongBuilder& builder)
      : rows_(rows), export_spacing_(export_spacing), builder_(builder) {
    for (const SystemRow& row : rows_)
      length_ = std::max(length_, static_cast<int>(row.body.size()));
    marks_.assign(static_cast<size_t>(length_) + 2, 0);
    filled_.assign(static_cast<size_t>(length_) + 2, false);
  }

  void Read(const std::vector<SystemText>& texts) {
    FindRepeatSigns();
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) ReadLine(r);
    std::vector<SystemText> own_texts = texts;
    for (SystemText& text : own_texts) TakeTimes(text);
    if (export_spacing_) {
      MarkText(own_texts);
      BuildGroups();
    } else {
      BuildPositionGroups();
    }
    Walk();
    ApplyTextTimes();
    PlaceEffects();
    for (const SystemText& text : own_texts) PlaceText(text);
  }

 private:
  // The character of row r at position p; 0 beyond the line's end.
  char At(int r, int p) const {
    const std::string& body = rows_[static_cast<size_t>(r)].body;
    return p >= 0 && p < static_cast<int>(body.size()) ? body[static_cast<size_t>(p)] : '\0';
  }
  int Rows() const { return static_cast<int>(rows_.size()); }

  // " ||" on every line ("*||" on the two dot lines), the count's digits in
  // place of the "|"s on each staff's top line.
  bool RepeatSignAt(int p, int* count) const {
    bool star = false, space = false, plain = false;
    for (int r = 0; r < Rows(); ++r) {
      const char a = At(r, p), b = At(r, p + 1), c = At(r, p + 2);
      if (a == text_signs::kRepeatDot) {
        star = true;
      } else if (a == ' ') {
        space = true;
      } else {
        return false;
      }
      if (rows_[static_cast<size_t>(r)].top) {
        if (!IsDigit(b) || !(IsDigit(c) || c == text_signs::kBar)) return false;
      } else {
        if (b != text_signs::kBar || c != text_signs::kBar) return false;
        plain = true;
      }
    }
    if (!star || !space || !plain) return false;
    const char b = At(0, p + 1), c = At(0, p + 2);  // row 0 is the first staff's top line
    *count = IsDigit(c) ? (b - '0') * 10 + (c - '0') : b - '0';
    return true;
  }

  // "|" on every line followed by a space ("*" on the two dot lines).
  bool RepeatStartAt(int p) const {
    bool star = false, space = false;
    for (int r = 0; r < Rows(); ++r) {
      if (At(r, p) != text_signs::kBar) return false;
      const char next = At(r, p + 1);
      if (next == text_signs::kRepeatDot) {
        star = true;
      } else if (next == ' ') {
        space = true;
      } else {
        return false;
      }
    }
    return star && space;
  }

  void FindRepeatSigns() {
    for (int p = 0; p < length_; ++p) {
      const char first = At(0, p);
      if (first != ' ' && first != text_signs::kRepeatDot && first != text_signs::kBar) continue;
      int count = 0;
      if (RepeatSignAt(p, &count)) {
        events_.push_back({p, EventKind::RepeatSign, count});
        for (int k = 0; k < text_signs::kRepeatSignWidth; ++k) {
          marks_[static_cast<size_t>(p + k)] |= kConsumed;
        }
        p += text_signs::kRepeatSignWidth - 1;
      } else if (RepeatStartAt(p)) {
        events_.push_back({p, EventKind::RepeatStart, 0});
        for (int k = 0; k < text_signs::kRepeatStartWidth; ++k) {
          marks_[static_cast<size_t>(p + k)] |= kConsumed | kRepeatStartPos;
        }
        p += text_signs::kRepeatStartWidth - 1;
      }
    }
  }

  bool Consumed(int p) const { return (marks_[static_cast<size_t>(p)] & kConsumed) != 0; }

  // The number of an "xN" whose "x" is at position i of row r: its value
  // into times and the position after it, or -1 when it is none.
  int TimesNumberAt(int r, int i, int* times) const {
    int j = i + 1, value = 0;
    while (IsDigit(At(r, j)) && j - i <= 3) value = value * 10 + (At(r, j++) - '0');
    if (j == i + 1) return -1;
    const char after = At(r, j);
    if (after != '\0' && after != ' ' && after != text_signs::kBar) return -1;
    *times = value;
    return j;
  }

  // Whether the bar sign at position k of row r ends a repeat (":|", ":||").
  bool EndsRepeat(int r, int k) const {
    while (k >= 0 && At(r, k) == text_signs::kBar && !Consumed(k)) --k;
    return k >= 0 && At(r, k) == ':';
  }

  // Whether the other lines hold nothing from position first to before end:
  // a mark there stands out of the staff, after its last bar.
  bool OutOfStaff(int r, int first, int end) const {
    for (int q = 0; q < Rows(); ++q) {
      if (q == r) continue;
      for (int p = first; p < end; ++p) {
        const char c = At(q, p);
        if (c != '\0' && c != ' ') return false;
      }
    }
    return true;
  }

  // "xN" of row r, the "x" at i, is a repeat count only right after a repeat
  // sign (":|x3", ":| x3") or standing out of the staff after a bar ("| x3"
  // where the other lines have ended); anywhere else ("|x3", "|:x3|", "| x3"
  // after a repeat start) it is a muted string and a fret. Returns the
  // position after the number, or -1.
  int TimesAt(int r, int i, int* times) const {
    int k = i - 1, spaces = 0;
    while (k >= 0 && At(r, k) == ' ' && spaces < 3) {
      --k;
      ++spaces;
    }
    if (k < 0 || At(r, k) != text_signs::kBar) return -1;
    const int end = TimesNumberAt(r, i, times);
    if (end < 0) return -1;
    return EndsRepeat(r, k) || OutOfStaff(r, k + 1, end) ? end : -1;
  }

  // Keeps a note of a line: the effect signs in front of it on the line go to
  // it, and it is the note of the signs behind it that follow.
  void PushFret(const Token& token, size_t& waiting_front, int& last_start) {
    for (; waiting_front < effects_.size(); ++waiting_front) {
      Token& effect = effects_[waiting_front];
      if (effect.kind == TokenKind::Front) effect.target = token.start;
    }
    last_start = token.start;
    for (int p = token.start; p <= token.end; ++p) filled_[static_cast<size_t>(p)] = true;
    tokens_.push_back(token);
  }

  void ReadLine(int r) {
    const std::string& body = rows_[static_cast<size_t>(r)].body;
    const int n = static_cast<int>(body.size());
    size_t waiting_front = effects_.size();  // this line's effects still without a note after them
    int last_start = -1;                     // where this line's last note starts
    int i = 0;
    while (i < n) {
      if (Consumed(i)) {
        ++i;
        continue;
      }
      const char c = body[static_cast<size_t>(i)];
      if (IsDigit(c)) {
        const char next = i + 1 < n && !Consumed(i + 1) ? body[static_cast<size_t>(i + 1)] : '\0';
        const int two = IsDigit(next) ? (c - '0') * 10 + (next - '0') : -1;
        if (two >= 10 && two <= 24) {
          PushFret({r, i, i + 1, TokenKind::Fret, static_cast<uint8_t>(two)}, waiting_front,
                   last_start);
          i += 2;
        } else {
          PushFret({r, i, i, TokenKind::Fret, static_cast<uint8_t>(c - '0')}, waiting_front,
                   last_start);
          ++i;
        }
        continue;
      }
      if (c == text_signs::kMuted || c == 'X') {
        int times = 0;
        const int end = TimesAt(r, i, &times);
        if (end > 0) {
          events_.push_back({i, EventKind::Times, times});
          for (int p = i; p < end; ++p) marks_[static_cast<size_t>(p)] |= kBarPos;
          i = end;
        } else {
          PushFret({r, i, i, TokenKind::Muted, 0}, waiting_front, last_start);
          ++i;
        }
        continue;
      }
      if (c == text_signs::kStop) {
        PushFret({r, i, i, TokenKind::Stop, 0}, waiting_front, last_start);
        ++i;
        continue;
      }
      if (c == '|' || c == ':') {
        int j = i;
        int bars = 0;
        while (j < n && !Consumed(j) &&
               (body[static_cast<size_t>(j)] == '|' || body[static_cast<size_t>(j)] == ':')) {
          if (body[static_cast<size_t>(j)] == '|') ++bars;
          ++j;
        }
        if (bars > 0) {
          const bool leading = body[static_cast<size_t>(i)] == ':';
          const bool trailing = body[static_cast<size_t>(j - 1)] == ':' && j - 1 > i;
          if (leading) {
            events_.push_back({i, EventKind::RepeatEnd, 0});
          } else {
            events_.push_back({i, EventKind::Bar, 0});
          }
          if (trailing) events_.push_back({j - 1, EventKind::RepeatStart, 0});
          for (int p = i; p < j; ++p) marks_[static_cast<size_t>(p)] |= kBarPos;
        }
        i = j;
        continue;
      }
      if (const uint8_t front = EffectOfFrontMark(c)) {
        effects_.push_back({r, i, i, TokenKind::Front, front});
      } else if (const uint8_t back = EffectOfBackMark(c)) {
        effects_.push_back({r, i, i, TokenKind::Back, back, last_start});
      }
      if (c != ' ') filled_[static_cast<size_t>(i)] = true;
      ++i;
    }
  }

  void MarkText(const std::vector<SystemText>& texts) {
    text_marks_.assign(marks_.size(), 0);
    for (const SystemText& text : texts) {
      for (int q = text.body_start; q < static_cast<int>(text.text.size()); ++q) {
        const int p = q - text.body_start;
        if (p >= length_) break;
        if (text.text[static_cast<size_t>(q)] != ' ')
          text_marks_[static_cast<size_t>(p)] = kTextPos;
      }
    }
  }

  // Tokens come line by line, each line's in order; a counting sort by start
  // puts them in position order, lines top to bottom within one position.
  void SortTokensByStart() {
    std::vector<int> first(static_cast<size_t>(length_) + 1, 0);
    for (const Token& token : tokens_) ++first[static_cast<size_t>(token.start) + 1];
    for (int p = 0; p < length_; ++p)
      first[static_cast<size_t>(p) + 1] += first[static_cast<size_t>(p)];
    std::vector<Token> sorted(tokens_.size());
    for (const Token& token : tokens_)
      sorted[static_cast<size_t>(first[static_cast<size_t>(token.start)]++)] = token;
    tokens_.swap(sorted);
  }

  // The fret tokens of all lines that overlap become one column; positions
  // with fillers alone become empty columns unless they are the spacer.
  void BuildGroups() {
    SortTokensByStart();
    uint32_t rows_in_group = 0;
    for (int k = 0; k < static_cast<int>(tokens_.size()); ++k) {
      const Token& token = tokens_[static_cast<size_t>(k)];
      const uint32_t bit = 1u << token.row;
      if (!groups_.empty() && token.start <= groups_.back().end && (rows_in_group & bit) == 0) {
        Group& group = groups_.back();
        group.end = std::max(group.end, token.end);
        group.has_fret = group.has_fret || token.kind == TokenKind::Fret;
        ++group.token_count;
        rows_in_group |= bit;
      } else {
        groups_.push_back(
            {token.start, token.end, token.start, token.kind == TokenKind::Fret, k, 1});
        rows_in_group = bit;
      }
    }
    for (const Group& group : groups_) {
      for (int p = group.start; p <= group.end; ++p) marks_[static_cast<size_t>(p)] |= kColumnPos;
    }
    for (const Token& effect : effects_) {
      marks_[static_cast<size_t>(effect.start)] |=
          effect.kind == TokenKind::Front ? kFrontPos : kBackPos;
    }

    std::vector<int> ends_at(static_cast<size_t>(length_) + 2, -1);
    std::vector<int> heads_at(static_cast<size_t>(length_) + 2, -1);
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
      Group& group = groups_[static_cast<size_t>(g)];
      int head = group.start;
      while (head > 0 && marks_[static_cast<size_t>(head - 1)] == kFrontPos) --head;
      if (head >= text_signs::kRepeatStartWidth &&
          (marks_[static_cast<size_t>(head - 1)] & kRepeatStartPos) != 0) {
        head -= text_signs::kRepeatStartWidth;
      }
      group.head = head;
      ends_at[static_cast<size_t>(group.end)] = g;
      heads_at[static_cast<size_t>(head)] = g;
    }

    const size_t token_groups = groups_.size();
    for (int p = 0; p < length_; ++p) {
      if (marks_[static_cast<size_t>(p)] != 0) continue;
      bool filled = false;
      for (int r = 0; r < Rows() && !filled; ++r) {
        const char c = At(r, p);
        filled = c != '\0' && c != ' ';
      }
      if (!filled) continue;  // a gap between parts of the lines
      const int before = p > 0 ? ends_at[static_cast<size_t>(p - 1)] : -1;
      const int after = heads_at[static_cast<size_t>(p + 1)];
      if (before >= 0 && after >= 0 && text_marks_[static_cast<size_t>(p)] == 0 &&
          groups_[static_cast<size_t>(before)].has_fret &&
          groups_[static_cast<size_t>(after)].has_fret) {
        continue;  // the spacer between two fret columns
      }
      groups_.push_back({p, p, p, false, 0, 0});
    }
    if (groups_.size() != token_groups) {
      std::stable_sort(groups_.begin(), groups_.end(),
                       [](const Group& a, const Group& b) { return a.start < b.start; });
    }
  }

  // Every position a string line fills is a column, with the notes that
  // start there; bar signs, repeat signs and "xN" marks fill none.
  void BuildPositionGroups() {
    SortTokensByStart();
    group_at_.assign(static_cast<size_t>(length_) + 1, -1);
    size_t k = 0;
    for (int p = 0; p < length_; ++p) {
      if (!filled_[static_cast<size_t>(p)] || Consumed(p)) continue;
      Group group{p, p, p, false, static_cast<int>(k), 0};
      for (; k < tokens_.size() && tokens_[k].start == p; ++k) {
        group.has_fret = group.has_fret || tokens_[k].kind == TokenKind::Fret;
        ++group.token_count;
      }
      group_at_[static_cast<size_t>(p)] = static_cast<int>(groups_.size());
      groups_.push_back(group);
    }
  }

  void Walk() {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.pos < b.pos; });
    size_t e = 0;
    for (Group& group : groups_) {
      while (e < events_.size() && events_[e].pos <= group.start) Apply(events_[e++]);
      group.column = builder_.NewColumn();
      if (group.column == 0) return;
      for (int k = 0; k < group.token_count; ++k) {
        const Token& token = tokens_[static_cast<size_t>(group.first_token + k)];
        const SystemRow& row = rows_[static_cast<size_t>(token.row)];
        uint8_t fret = kFretMuted;
        if (token.kind == TokenKind::Fret) fret = static_cast<uint8_t>(kFretBase + token.value);
        if (token.kind == TokenKind::Stop) fret = kFretStop;
        builder_.Cell(row.track, group.column).Fret[row.string - 1] = fret;
      }
    }
    while (e < events_.size()) Apply(events_[e++]);
  }

  void Apply(const Event& event) {
    const int last = builder_.LastColumn();
    switch (event.kind) {
      case EventKind::Bar:
        builder_.BarEnd(last, cfBarLine);
        bars_.push_back({event.pos, last});
        break;
      case EventKind::RepeatEnd:
        builder_.BarEnd(last, cfRepeat, 1);
        bars_.push_back({event.pos, last});
        break;
      case EventKind::RepeatSign:
        builder_.BarEnd(last, cfRepeat, event.value);
        bars_.push_back({event.pos, last});
        break;
      case EventKind::RepeatStart:
        builder_.RepeatStartNext();
        break;
      case EventKind::Times:
        builder_.RepeatTimes(builder_.LastBarColumn(), event.value);
        break;
    }
  }

  void SetEffect(const Token& effect, const Group& group) {
    if (group.column == 0) return;
    const SystemRow& row = rows_[static_cast<size_t>(effect.row)];
    uint8_t& code = builder_.Cell(row.track, group.column).Effect[row.string - 1];
    if (code == 0) code = effect.value;
  }

  // A sign in front of a fret goes onto the next column, one behind it onto
  // the column before.
  void PlaceEffects() {
    if (!export_spacing_) {
      for (const Token& effect : effects_) {
        if (effect.target < 0) continue;
        const int g = group_at_[static_cast<size_t>(effect.target)];
        if (g >= 0) SetEffect(effect, groups_[static_cast<size_t>(g)]);
      }
      return;
    }
    for (const Token& effect : effects_) {
      if (effect.kind == TokenKind::Front) {
        auto next = std::upper_bound(groups_.begin(), groups_.end(), effect.start,
                                     [](int p, const Group& g) { return p < g.start; });
        if (next != groups_.end()) SetEffect(effect, *next);
      } else {
        auto next = std::lower_bound(groups_.begin(), groups_.end(), effect.start,
                                     [](const Group& g, int p) { return g.end < p; });
        if (next != groups_.begin()) SetEffect(effect, *std::prev(next));
      }
    }
  }

  // "xN" standing alone on the text line above the strings, over or just
  // after a bar, repeats that bar's part N times; it is not text.
  void TakeTimes(SystemText& text) {
    if (!text.top || !text.repeat_marks) return;
    std::vector<std::pair<int, int>> marks;
    BlankRepeatMarks(text.text, &marks);
    for (const auto& [q, times] : marks) text_times_.push_back({q - text.body_start, times});
  }

  // Each mark goes to the nearest bar within three positions (the earlier
  // of two as near). The bars come in position order, so each mark is one
  // binary search and a look at the few bars beside it.
  void ApplyTextTimes() {
    for (const auto& [pos, times] : text_times_) {
      auto bar = std::lower_bound(bars_.begin(), bars_.end(), pos - 3,
                                  [](const BarAt& b, int p) { return b.pos < p; });
      const BarAt* nearest = nullptr;
      for (; bar != bars_.end() && bar->pos <= pos + 3; ++bar) {
        if (nearest == nullptr || std::abs(bar->pos - pos) < std::abs(nearest->pos - pos)) {
          nearest = &*bar;
        }
      }
      if (nearest != nullptr) builder_.RepeatTimes(nearest->column, times);
    }
  }

  void PlaceText(const SystemText& text) {
    int last = -1;
    for (int q = 0; q < static_cast<int>(text.text.size()); ++q) {
      const char c = text.text[static_cast<size_t>(q)];
      if (c == ' ') continue;
      const int position = std::max(0, q - text.body_start);
      auto at = std::lower_bound(groups_.begin(), groups_.end(), position,
                                 [](const Group& g, int p) { return g.end < p; });
      int g = static_cast<int>(at - groups_.begin());
      if (g <= last) g = last + 1;
      if (g >= static_cast<int>(groups_.size())) break;
      const int column = groups_[static_cast<size_t>(g)].column;
      if (column == 0) break;
      TTabCell& cell = builder_.Cell(text.track, column);
      (text.top ? cell.TopLineChar : cell.BottomLineChar) = static_cast<uint8_t>(c);
      last = g;
    }
  }

  const std::vector<SystemRow>& rows_;
  bool export_spacing_;
  SongBuilder& builder_;
  int length_ = 0;
  std::vector<uint8_t> marks_;
  std::vector<bool> filled_;   // positions some line fills (bar signs and "xN" marks aside)
  std::vector<int> group_at_;  // the group of each position, -1 where it makes none
  std::vector<uint8_t> text_marks_;
  std::vector<Token> tokens_;
  std::vector<Token> effects_;
  std::vector<Event> events_;
  std::vector<Group> groups_;
  struct BarAt {
    int pos;     // where the bar mark stands
    int column;  // the column it ended
  };
  std::vector<BarAt> bars_;
  struct TextTimes {
    int pos;
    int times;
  };
  std::vector<TextTimes> text_times_;
};

}  // namespace

void BlankRepeatMarks(std::string& line, std::vector<std::pair<int, int>>* marks) {
  const int n = static_cast<int>(line.size());
  for (int q = 0; q < n; ++q) {
    const char c = line[static_cast<size_t>(q)];
    if ((c != 'x' && c != 'X') || (q > 0 && line[static_cast<size_t>(q - 1)] != ' ')) continue;
    int j = q + 1, times = 0;
    while (j < n && j - q <= 3 && IsDigit(line[static_cast<size_t>(j)])) {
      times = times * 10 + (line[static_cast<size_t>(j++)] - '0');
    }
    if (j == q + 1 || (j < n && line[static_cast<size_t>(j)] != ' ')) continue;
    if (marks != nullptr) marks->push_back({q, times});
    for (int k = q; k < j; ++k) line[static_cast<size_t>(k)] = ' ';
  }
}

void ReadSystem(const std::vector<SystemRow>& rows, const std::vector<SystemText>& texts,
                bool export_spacing, SongBuilder& builder) {
  if (rows.empty() || rows.size() > 32) return;
  SystemReader(rows, export_spacing, builder).Read(texts);
}

}  // namespace files::text_import
