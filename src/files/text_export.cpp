// Text tablature output: the head, the run of blocks (cut at the line width,
// after a bar end, or at a staff break), the separators between blocks and the
// page breaks. Each block goes to the sink as soon as it is complete.
#include "files/text_export.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/export_file.h"
#include "files/text_export_staff.h"
#include "os/printable_text.h"

namespace files {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kCreditLine = "[This was created with Kordex version 1.2]";
constexpr int kHeadLines = 4;

std::string_view NameAndExtOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The string label of a line: the open string's note name and ":".
std::string_view NoteNameOf(const TabDocument& doc, int t, int s) {
  // A tuning offset can take the sum below zero, and % keeps the sign in C++: -1 gives -1, then
  // adding 12 gives index 11. The second % brings 12 to 23 back into range.
  const int note = StandardTuning[s] + doc.Tuning[t][s];
  return NoteNames[((note % 12) + 12) % 12];
}

std::string CapoLine(uint8_t capo) {
  return "Capo: " + std::to_string(std::min(capo, kMaxCapo));
}

struct WrittenTracks {
  std::array<int, MaxTracks> numbers{};
  int count = 0;
};

WrittenTracks TracksToWrite(const TabDocument& doc, const TExportSettings& settings) {
  WrittenTracks tracks;
  // At least track 1 is written, even for a count of 0. Track numbers start at 1 but fill numbers
  // from slot 0, the index that staff_.Line expects.
  const int track_count = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  if (settings.TrackChoice == 1) {
    tracks.numbers[0] = std::clamp<int>(doc.CurTrack, 1, track_count);
    tracks.count = 1;
  } else {
    for (int t = 1; t <= track_count; ++t) tracks.numbers[tracks.count++] = t;
  }
  return tracks;
}

class TextTabWriter {
 public:
  TextTabWriter(const TabDocument& doc, const TExportSettings& settings, OutputSink& sink)
      : doc_(doc),
        sink_(sink),
        tracks_(TracksToWrite(doc, settings)),
        staff_(doc, tracks_.numbers.data(), tracks_.count),
        width_(std::clamp<int>(settings.LineWidth, kMinLineWidth, kMaxLineWidth)),
        page_length_(settings.PageLength),
        break_at_bar_((settings.Options & eoBreakAtBar) != 0),
        page_breaks_((settings.Options & eoPageBreaks) != 0),
        separator_(static_cast<size_t>(width_ - 1), '=') {}

  bool Run(bool ToPrinter, std::string_view output_path) {
    // The title and the file name come from outside: their control
    // characters are written as '?'.
    if (!doc_.Title.empty()) {
      AddLine("", platform::PrintableText(doc_.Title), false);
    } else if (!ToPrinter) {
      AddLine("", platform::PrintableText(NameAndExtOf(output_path)), false);
    }
    AddLine("", "", false);
    AddLine("", kCreditLine, false);
    AddLine("", "", false);
    lines_left_ = page_length_ - kHeadLines;
    if (!Flush()) return false;

    const int last_col = doc_.EndColumn(true);
    int j = 1;
    while (true) {
      if (staff_.Pos() >= width_ - 8) {
        int length = staff_.Pos() - 1;
        int next = j;
        const TextStaff::BarEnd& bar = staff_.LastBar();
        if (break_at_bar_ && bar.Column != 0 && bar.Column < j - 1) {
          length = bar.LastPos;
          next = bar.Column + 1;
        }
        if (!EndBlock(length, true)) return false;
        j = next;
        continue;
      }
      const bool closing = j >= last_col;
      staff_.RenderColumn(j, closing);
      if (closing) break;
      if (FlagKind(doc_.ColumnFlags[j]) == cfStaffBreak) {
        if (!EndBlock(staff_.LastBar().LastPos, true)) return false;
      }
      ++j;
    }
    if (!EndBlock(staff_.LastBar().LastPos, false)) return false;
    if (page_breaks_) out_ += '\f';
    return Flush();
  }

 private:
  void AddLine(std::string_view label, std::string_view text, bool counted) {
    out_ += label;
    out_ += text;
    out_ += kLineEnd;
    if (counted) {
      --lines_left_;
      ++block_lines_;
    }
  }

  // The first block names the capo of each track that has one on the line
  // above the track's staff, as players write it once at the top.
  void WriteBlock(int length) {
    block_lines_ = 0;
    for (int i = 0; i < tracks_.count; ++i) {
      const int t = tracks_.numbers[i];
      if (first_block_ && doc_.Capo[t] != 0) AddLine("", CapoLine(doc_.Capo[t]), true);
      if (doc_.BlankTop[t]) AddLine("   ", staff_.Line(i, 0, length), true);
      for (int s = std::clamp(7 - doc_.Strings[t], 1, 7); s <= 6; ++s) {
        out_ += NoteNameOf(doc_, t, s);
        AddLine(":", staff_.Line(i, s, length), true);
      }
      if (doc_.BlankBottom[t]) AddLine("   ", staff_.Line(i, 7, length), true);
      if (tracks_.count > 1) AddLine("", "", false);
    }
    first_block_ = false;
  }

  // Writes the block's first length positions; when more follows, also the
  // separator lines and a page break when the next block would not fit.
  bool EndBlock(int length, bool more) {
    WriteBlock(length);
    if (more) {
      // BlocksOf in the importer groups staffs by the "=" lines, so they are written only between
      // blocks of several tracks.
      if (tracks_.count > 1) AddLine("", separator_, true);
      AddLine("", "", true);
      // The block just written serves as the estimate for the next. With 60 lines a page, 56
      // remain after the head; seven blocks of 7 counted lines leave 7, and 7 >= 7 starts a new
      // page.
      if (page_breaks_ && block_lines_ >= lines_left_) {
        out_ += '\f';
        lines_left_ = page_length_;
      }
      staff_.Clear();
    }
    return Flush();
  }

  bool Flush() {
    const bool ok = sink_.Write(out_);
    out_.clear();
    return ok;
  }

  const TabDocument& doc_;
  OutputSink& sink_;
  WrittenTracks tracks_;
  TextStaff staff_;
  int width_;
  int page_length_;
  bool break_at_bar_;
  bool page_breaks_;
  std::string separator_;
  int lines_left_ = 0;
  int block_lines_ = 0;
  bool first_block_ = true;
  std::string out_;
};

}  // namespace

TExportSettings DefaultExportSettings(bool ToPrinter) {
  TExportSettings settings;
  settings.Options = ToPrinter ? (eoBreakAtBar | eoPageBreaks) : eoBreakAtBar;
  return settings;
}

bool RenderTextTablature(const TabDocument& doc, const TExportSettings& settings, bool ToPrinter,
                         std::string_view output_path, OutputSink& sink) {
  return TextTabWriter(doc, settings, sink).Run(ToPrinter, output_path);
}

ExportResult ExportTextToSink(const TabDocument& doc, const TExportSettings& settings,
                              bool ToPrinter, std::string_view output_path, OutputSink& sink,
                              std::string_view output_name) {
  const bool written = RenderTextTablature(doc, settings, ToPrinter, output_path, sink);
  // Finish runs even after a refused write, so the sink can still close its output; joining both
  // calls with && would skip it.
  const bool finished = sink.Finish();
  if (written && finished) return ExportResult::Success();
  return ExportResult::Failure("Error creating file: " + std::string(output_name));
}

ExportResult ExportTextFile(const TabDocument& doc, const TExportSettings& settings,
                            const std::string& path) {
  MemorySink text;
  // The result can be ignored because MemorySink accepts every write. WriteExportFile alone
  // decides success, and gets the path only once the whole text is built.
  RenderTextTablature(doc, settings, false, path, text);
  return WriteExportFile(path, text.Bytes());
}

}  // namespace files
