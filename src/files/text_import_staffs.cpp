// The line-by-line scan that finds staffs, their text lines, separators and
// the head of a plain-text tab.
#include "files/text_import_staffs.h"

#include <algorithm>
#include <optional>

#include "files/text_import_capo.h"
#include "files/text_import_lines.h"

namespace files::text_import {
namespace {

constexpr std::string_view kCreditStart = "[This was created with ";

struct Line {
  LineKind kind = LineKind::Blank;
  std::string_view raw;
  size_t index = 0;
  size_t length = 0;  // decoded positions, trailing spaces included
  StringLineParts parts;
  bool valid = false;
};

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

std::string_view NameAndExtOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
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
    if (scan_.kordex_head && line.kind == LineKind::String && !decoded.empty() &&
        decoded[0] == ' ') {
      line.kind = LineKind::Text;
    }
    line.valid = true;
    TakeCapoLine(line, decoded);

    NoteHead(line, decoded);
    if (pending_separator_) {
      if (line.kind == LineKind::Blank && !scan_.staffs.empty()) {
        scan_.separators.push_back(scan_.staffs.size());
      }
      pending_separator_ = false;
    }
    if (line.kind == LineKind::Separator && prev_.valid && prev_.kind == LineKind::Blank) {
      pending_separator_ = true;
    }
    if (expect_blank_after_ == line.index && line.kind == LineKind::Blank) {
      scan_.staffs.back().followed_by_blank = true;
    }

    if (line.kind == LineKind::String) {
      TakeStringLine(line);
    } else {
      EndRun(line);
    }
    prev_ = line;
    if (first_only_ && !scan_.staffs.empty()) return false;
    if (scan_.staffs.size() >= kMaxStaffs) {
      scan_.staffs_cut = true;
      return false;
    }
    return true;
  }

  StaffScan Finish() {
    EndRun(Line{});
    if (title_index_ >= 0 && !scan_.staffs.empty() && scan_.staffs.front().top.present &&
        static_cast<size_t>(title_index_) == scan_.staffs.front().top.line_index) {
      scan_.title.clear();  // the line belongs to the staff below it
    }
    return std::move(scan_);
  }

 private:
  struct RunRow {
    Line line;
  };

  void NoteHead(const Line& line, const std::string& decoded) {
    if (head_done_ || line.kind == LineKind::Blank) return;
    if (line.kind == LineKind::String) {
      head_done_ = true;
      return;
    }
    const std::string_view text = Trimmed(decoded);
    if (text.substr(0, kCreditStart.size()) == kCreditStart) scan_.kordex_head = true;
    if (title_seen_) return;
    title_seen_ = true;
    if (line.kind != LineKind::Text) return;
    if (text.substr(0, kCreditStart.size()) == kCreditStart) return;
    if (SameNameIgnoringCase(text, file_name_)) return;
    title_index_ = static_cast<long>(line.index);
    scan_.title = std::string(text);
  }

  // A capo line is no text of the tab: it reads as an empty line, its fret
  // kept for the next staff. Kordex writes it from the first position and
  // its text lines after three spaces, so a text line saying "capo 2" stays.
  void TakeCapoLine(Line& line, const std::string& decoded) {
    if (line.kind != LineKind::Text) return;
    const std::optional<int> capo = CapoOfLine(decoded, !scan_.kordex_head);
    if (!capo) return;
    pending_capo_ = *capo;
    line.kind = LineKind::Blank;
    line.length = 0;
  }

  // Whether line can be the text line of a staff whose adjacent row is
  // row_length positions long: any text, or spaces alone as long as that row
  // (Kordex writes a text line that holds nothing in this block that way).
  static bool IsTextLineFor(const Line& line, size_t row_length) {
    if (!line.valid) return false;
    if (line.kind == LineKind::Text) return true;
    return line.kind == LineKind::Blank && line.length > 0 && line.length == row_length;
  }

  // A string line joins the run above it when it has the run's shape;
  // otherwise it ends that run and starts one of its own. Of a run of nine
  // or more lines the first six make a staff of their own.
  void TakeStringLine(const Line& line) {
    if (!run_.empty() && !SameStaffShape(run_.back().line.parts, line.parts)) EndRun(Line{});
    if (run_.empty()) run_above_ = prev_;
    run_.push_back({line});
    if (run_.size() == kSplitRun) {
      Emit(Line{}, false);
      run_above_ = Line{};
      run_continued_ = true;
    }
  }

  // A run of 4 to 8 lines is a staff (of its top six lines); fewer lines
  // are a staff only when they continue one and are then left out.
  void EndRun(const Line& after) {
    if (run_.size() >= 4) {
      Emit(after, true);
    } else if (run_continued_) {
      scan_.dropped_strings += run_.size();
    }
    run_.clear();
    run_continued_ = false;
  }

  void Emit(const Line& after, bool run_end) {
    FoundStaff staff;
    staff.row_count = static_cast<int>(std::min<size_t>(run_.size(), 6));
    if (run_end && run_.size() > 6) scan_.dropped_strings += run_.size() - 6;
    for (int r = 0; r < staff.row_count; ++r) {
      const RunRow& row = run_[static_cast<size_t>(r)];
      staff.rows[r] = row.line.raw;
      staff.pitch_classes[r] = row.line.parts.pitch_class;
      staff.body_starts[r] = row.line.parts.body_start;
      staff.body_lengths[r] = row.line.parts.body_end - row.line.parts.body_start;
    }
    staff.first_line = run_.front().line.index;
    staff.capo = pending_capo_;
    pending_capo_ = 0;
    if (!run_continued_ && IsTextLineFor(run_above_, run_.front().line.length)) {
      staff.top = {true, run_above_.index, run_above_.raw};
      // A line between two staffs belongs to the one below it.
      if (!scan_.staffs.empty() && scan_.staffs.back().bottom.present &&
          scan_.staffs.back().bottom.line_index == run_above_.index) {
        scan_.staffs.back().bottom = {};
      }
    }
    const Line& last = run_end ? run_.back().line : run_[5].line;
    if (run_end && IsTextLineFor(after, last.length)) {
      staff.bottom = {true, after.index, after.raw};
      expect_blank_after_ = after.index + 1;
    } else {
      expect_blank_after_ = last.index + 1;
      if (run_end && after.valid && after.kind == LineKind::Blank) staff.followed_by_blank = true;
    }
    scan_.staffs.push_back(staff);
    if (!run_end) run_.erase(run_.begin(), run_.begin() + 6);
  }

  // The run length at which its first six lines are split off.
  static constexpr size_t kSplitRun = 9;

  std::string_view file_name_;
  bool first_only_;
  StaffScan scan_;
  size_t index_ = 0;
  Line prev_;
  std::vector<RunRow> run_;
  std::string decoded_;  // the current line, decoded (one buffer for all lines)
  Line run_above_;
  bool run_continued_ = false;
  bool pending_separator_ = false;
  size_t expect_blank_after_ = static_cast<size_t>(-1);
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
