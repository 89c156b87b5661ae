// The line-by-line scan that finds staffs, their text lines, separators and
// the head of a plain-text tab. Text lines wait in a block until the line
// after them tells which staff they belong to.
#include "files/text_import_staffs.h"

#include <algorithm>
#include <optional>

#include "files/text_import_capo.h"
#include "files/text_import_columns.h"
#include "files/text_import_lines.h"

namespace files::text_import {
namespace {

constexpr std::string_view kCreditStart = "[This was created with ";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsCreditLine(std::string_view decoded) {
  const std::string_view text = Trimmed(decoded);
  return text.substr(0, kCreditStart.size()) == kCreditStart;
}

std::string_view NameAndExtOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// What a text line next to a staff is, beyond its words: a line of "xN"
// repeat marks alone, or (in Kordex's own export) a line of spaces, which
// Kordex writes for a text line that holds nothing in its block.
enum class TextRole : uint8_t { Words, ChordNames, Heading, Marks, Spaces };

struct Line {
  LineKind kind = LineKind::Blank;
  std::string_view raw;
  size_t index = 0;
  size_t length = 0;  // decoded positions, trailing spaces included
  StringLineParts parts;
  TextRole role = TextRole::Words;
};

// Consecutive text lines. Only the ones nearest either end can become text
// lines of a staff; the others are counted as they are pushed out.
class TextBlock {
 public:
  void Push(const Line& line) {
    if (lines_.size() == 2 * kKept) {
      const Line& out = lines_[kKept];
      (out.role == TextRole::Heading ? dropped_headings_ : dropped_lines_) += 1;
      lines_.erase(lines_.begin() + static_cast<long>(kKept));
    }
    lines_.push_back(line);
  }
  std::vector<Line>& Lines() { return lines_; }
  size_t DroppedLines() const { return dropped_lines_; }
  size_t DroppedHeadings() const { return dropped_headings_; }
  void Clear() {
    lines_.clear();
    dropped_lines_ = dropped_headings_ = 0;
  }

 private:
  static constexpr size_t kKept = 8;
  std::vector<Line> lines_;
  size_t dropped_lines_ = 0, dropped_headings_ = 0;
};

StaffTextLine TextLineOf(const Line& line, bool above) {
  return {true, line.index, line.raw, above};
}

class Scanner {
 public:
  Scanner(std::string_view file_name, bool first_only)
      : file_name_(NameAndExtOf(file_name)), first_only_(first_only) {}

  // Takes the next line; false once the scan has what it needs.
  bool Take(std::string_view raw) {
    Line line;
    line.raw = raw;
    line.index = index_++;
    bool cut = false;
    DecodeLineInto(raw, kMaxLinePositions, &cut, decoded_);
    const std::string& decoded = decoded_;
    line.length = decoded.size();
    line.kind = ClassifyLine(decoded, &line.parts);
    // Kordex writes its string lines from the first position and its text
    // lines after three spaces, so text made of dashes stays text.
    if (OwnExport() && line.kind == LineKind::String && !decoded.empty() && decoded[0] == ' ') {
      line.kind = LineKind::Text;
    }
    TakeCapoLine(line, decoded);

    NoteHead(line, decoded);
    if (pending_separator_) {
      if (line.kind == LineKind::Blank && !scan_.staffs.empty()) {
        scan_.separators.push_back(scan_.staffs.size());
      }
      pending_separator_ = false;
    }
    if (line.kind == LineKind::Separator && prev_kind_ == LineKind::Blank) {
      pending_separator_ = true;
    }

    if (line.kind == LineKind::String) {
      TakeStringLine(line);
    } else {
      EndRun();
      TakeOtherLine(line, decoded);
    }
    prev_kind_ = line.kind;
    if (first_only_ && !scan_.staffs.empty()) return false;
    if (scan_.staffs.size() >= kMaxStaffs) {
      scan_.staffs_cut = true;
      return false;
    }
    return true;
  }

  StaffScan Finish() {
    EndRun();
    CloseStaff(block_, false);
    return std::move(scan_);
  }

 private:
  bool OwnExport() const { return scan_.kordex_head; }

  void NoteHead(const Line& line, const std::string& decoded) {
    if (head_done_ || line.kind == LineKind::Blank) return;
    if (line.kind == LineKind::String) {
      head_done_ = true;
      return;
    }
    const std::string_view text = Trimmed(decoded);
    const bool credit = IsCreditLine(decoded);
    if (credit) scan_.kordex_head = true;
    if (title_seen_) return;
    title_seen_ = true;
    if (line.kind != LineKind::Text || credit) return;
    if (SameNameIgnoringCase(text, file_name_)) return;
    title_index_ = static_cast<long>(line.index);
    scan_.title = std::string(text);
  }

  // A text line joins the block of text lines; an empty line or a separator
  // ends it, and the staff right above takes it as the lines below it.
  void TakeOtherLine(Line& line, const std::string& decoded) {
    if (line.kind == LineKind::Text && !IsCreditLine(decoded)) {
      line.role = RoleOf(decoded);
      block_.Push(line);
      return;
    }
    if (OwnExport() && line.kind == LineKind::Blank && line.length > 0) {
      line.role = TextRole::Spaces;
      block_.Push(line);
      return;
    }
    CloseStaff(block_, line.kind == LineKind::Blank);
    block_.Clear();
  }

  TextRole RoleOf(const std::string& decoded) const {
    if (OwnExport()) return TextRole::Words;  // Kordex's text lines hold what was typed
    std::string rest = decoded;
    BlankRepeatMarks(rest, nullptr);
    if (rest.find_first_not_of(' ') == std::string::npos) return TextRole::Marks;
    switch (WordsOf(decoded)) {
      case TextWords::ChordNames:
        return TextRole::ChordNames;
      case TextWords::Heading:
        return TextRole::Heading;
      case TextWords::Other:
        break;
    }
    return TextRole::Words;
  }

  // A capo line is no text of the tab: it reads as an empty line, its fret
  // kept for the next staff. Kordex writes it from the first position and
  // its text lines after three spaces, so a text line saying "capo 2" stays.
  void TakeCapoLine(Line& line, const std::string& decoded) {
    if (line.kind != LineKind::Text) return;
    const std::optional<int> capo = CapoOfLine(decoded, !OwnExport());
    if (!capo) return;
    pending_capo_ = *capo;
    line.kind = LineKind::Blank;
    line.length = 0;
  }

  // A string line joins the run above it when it has the run's shape;
  // otherwise it ends that run and starts one of its own. Of a run of nine
  // or more lines the first six make a staff of their own.
  void TakeStringLine(const Line& line) {
    if (!run_.empty() && !SameStaffShape(run_.back().parts, line.parts)) EndRun();
    if (run_.empty()) {
      std::swap(run_above_, block_);
      block_.Clear();
    }
    run_.push_back(line);
    if (run_.size() == kSplitRun) {
      Emit(false);
      run_continued_ = true;
    }
  }

  // A run of 4 to 8 lines is a staff (of its top six lines); fewer lines
  // are a staff only when they continue one and are then left out. Lines
  // that make no staff end the text below the staff before them.
  void EndRun() {
    if (run_.size() >= 4) {
      Emit(true);
    } else if (!run_.empty()) {
      if (run_continued_) scan_.dropped_strings += run_.size();
      CloseStaff(run_above_, false);
    }
    run_.clear();
    run_above_.Clear();
    run_continued_ = false;
  }

  void Emit(bool run_end) {
    FoundStaff staff;
    staff.row_count = static_cast<int>(std::min<size_t>(run_.size(), 6));
    if (run_end && run_.size() > 6) scan_.dropped_strings += run_.size() - 6;
    for (int r = 0; r < staff.row_count; ++r) {
      const Line& row = run_[static_cast<size_t>(r)];
      staff.rows[r] = row.raw;
      staff.pitch_classes[r] = row.parts.pitch_class;
      staff.body_starts[r] = row.parts.body_start;
      staff.body_lengths[r] = row.parts.body_end - row.parts.body_start;
    }
    staff.first_line = run_.front().index;
    staff.capo = pending_capo_;
    pending_capo_ = 0;

    std::vector<Line>& between = run_above_.Lines();
    if (run_continued_) between.clear();
    // Lines between two staffs belong to the one below them, except the
    // first of several, which goes under the staff above unless it names
    // chords or a part.
    TextBlock below_previous;
    if (open_ && between.size() >= 2 &&
        (OwnExport() || (between.front().role != TextRole::ChordNames &&
                         between.front().role != TextRole::Heading))) {
      below_previous.Push(between.front());
      between.erase(between.begin());
    }
    CloseStaff(below_previous, false);
    scan_.dropped_text_lines += run_above_.DroppedLines();
    scan_.dropped_headings += run_above_.DroppedHeadings();

    for (size_t k = 0; k < between.size(); ++k) {
      TakeLineAbove(between[k], k + 1 == between.size(), run_.front().length, staff);
    }
    scan_.staffs.push_back(staff);
    open_ = true;
    last_length_ = run_[static_cast<size_t>(staff.row_count - 1)].length;
    run_above_.Clear();
    if (!run_end) run_.erase(run_.begin(), run_.begin() + 6);
  }

  // Sorts out a line above a new staff: the song's title, a heading, a line
  // of repeat marks, or a candidate for the track's text lines (a line of
  // spaces only right above strings as long as it).
  void TakeLineAbove(const Line& line, bool nearest, size_t row_length, FoundStaff& staff) {
    if (scan_.staffs.empty() && static_cast<long>(line.index) == title_index_) {
      // Words are the title, not a text line; chord names or repeat marks
      // are no title.
      if (line.role == TextRole::Words || line.role == TextRole::Heading) return;
      scan_.title.clear();
    }
    if (line.role == TextRole::Heading) {
      ++scan_.dropped_headings;
    } else if (line.role == TextRole::Marks) {
      if (staff.marks.present) ++scan_.dropped_text_lines;
      staff.marks = TextLineOf(line, true);
    } else if (line.role != TextRole::Spaces || (nearest && line.length == row_length)) {
      above_.push_back(line);
    }
  }

  // The staff last found gets its text lines: the nearest above and below
  // it, or, with none on one side, the two nearest on the other; the rest
  // are counted.
  void CloseStaff(TextBlock& block, bool followed_by_blank) {
    if (!open_) return;
    open_ = false;
    FoundStaff& staff = scan_.staffs.back();
    staff.followed_by_blank = followed_by_blank;
    std::vector<Line>& below = block.Lines();
    scan_.dropped_text_lines += block.DroppedLines() + block.DroppedHeadings();
    if (!below.empty() && below.front().role == TextRole::Spaces &&
        below.front().length != last_length_) {
      below.clear();
    }
    const size_t above = above_.size(), under = below.size();
    if (above > 0 && under > 0) {
      staff.top = TextLineOf(above_.back(), true);
      staff.bottom = TextLineOf(below.front(), false);
      scan_.dropped_text_lines += above - 1 + under - 1;
    } else if (above > 0) {
      staff.top = TextLineOf(above_[above - std::min<size_t>(above, 2)], true);
      if (above >= 2) staff.bottom = TextLineOf(above_.back(), true);
      scan_.dropped_text_lines += above - std::min<size_t>(above, 2);
    } else if (under > 0) {
      if (under >= 2) staff.top = TextLineOf(below[0], false);
      staff.bottom = TextLineOf(below[under >= 2 ? 1 : 0], false);
      scan_.dropped_text_lines += under - std::min<size_t>(under, 2);
    }
    above_.clear();
  }

  // The run length at which its first six lines are split off.
  static constexpr size_t kSplitRun = 9;

  std::string_view file_name_;
  bool first_only_;
  StaffScan scan_;
  size_t index_ = 0;
  LineKind prev_kind_ = LineKind::Blank;
  std::vector<Line> run_;
  std::string decoded_;  // the current line, decoded (one buffer for all lines)
  TextBlock block_;      // the text lines since the last line of another kind
  TextBlock run_above_;  // the text lines right above the current run
  bool run_continued_ = false;
  // The last staff found still waits for the text lines below it; above_
  // holds the candidates above it, top to bottom.
  bool open_ = false;
  std::vector<Line> above_;
  size_t last_length_ = 0;  // of the last staff's bottom row
  bool pending_separator_ = false;
  bool head_done_ = false;
  bool title_seen_ = false;
  long title_index_ = -1;
  int pending_capo_ = 0;
};

}  // namespace

StaffScan ScanStaffs(std::span<const uint8_t> bytes, std::string_view file_name, bool first_only,
                     const std::function<bool()>& cancelled) {
  Scanner scanner(file_name, first_only);
  LineSplitter lines(bytes);
  std::string_view line;
  // A line holds at most 64 KiB, so a check every 64 lines comes after a few
  // megabytes at most.
  constexpr size_t kLinesBetweenChecks = 64;
  for (size_t count = 1; lines.Next(line); ++count) {
    if (!scanner.Take(line)) break;
    if (cancelled && count % kLinesBetweenChecks == 0 && cancelled()) {
      StaffScan stopped;
      stopped.cancelled = true;
      return stopped;
    }
  }
  return scanner.Finish();
}

}  // namespace files::text_import
