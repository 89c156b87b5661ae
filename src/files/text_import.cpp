// Putting an imported tab together: which staffs make which track (the blocks
// of a several-track export, or one track of consecutive staffs), the layout
// and tuning of each track from its string names, the head's title, and the
// systems read one after the other into the song's columns.
#include "files/text_import.h"

#include <algorithm>

#include "document/model/string_presets.h"
#include "files/text_import_columns.h"
#include "files/text_import_layout.h"
#include "files/text_import_lines.h"
#include "files/text_import_staffs.h"

namespace files {
namespace {

using text_import::FoundStaff;
using text_import::StaffScan;

std::string_view NameAndExtOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A system: the staffs (one per track, in track order) that share positions.
using System = std::vector<const FoundStaff*>;

bool SameLengths(const StaffScan& scan, size_t first, size_t last) {
  for (size_t i = first; i < last; ++i) {
    if (scan.staffs[i].body_lengths[0] != scan.staffs[first].body_lengths[0]) return false;
  }
  return true;
}

// The blocks of a several-track export: staffs between "=" lines, the same
// number in every block, all staffs of a block equally long. A one-block
// export has no "=" line; Kordex's head, equal lengths and the empty line
// after the last track tell it from a one-track export of several blocks.
std::vector<System> BlocksOf(const StaffScan& scan, int* tracks) {
  std::vector<System> systems;
  const size_t n = scan.staffs.size();
  std::vector<size_t> bounds = {0};
  for (size_t s : scan.separators) {
    if (s > bounds.back() && s < n) bounds.push_back(s);
  }
  bounds.push_back(n);
  bool blocks = false;
  if (bounds.size() > 2) {
    const size_t k = bounds[1] - bounds[0];
    blocks = k >= 2;
    for (size_t b = 1; b < bounds.size() && blocks; ++b) {
      blocks = bounds[b] - bounds[b - 1] == k && SameLengths(scan, bounds[b - 1], bounds[b]);
    }
  } else if (scan.kordex_head && scan.separators.empty() && n >= 2 && n <= MaxTracks) {
    blocks = SameLengths(scan, 0, n) && scan.staffs.back().followed_by_blank;
  }
  if (blocks) {
    for (size_t b = 1; b < bounds.size(); ++b) {
      System system;
      for (size_t i = bounds[b - 1]; i < bounds[b]; ++i) system.push_back(&scan.staffs[i]);
      systems.push_back(system);
    }
    *tracks = static_cast<int>(systems.front().size());
  } else {
    for (const FoundStaff& staff : scan.staffs) systems.push_back({&staff});
    *tracks = 1;
  }
  return systems;
}

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c < 32 || c > 126) c = '?';
  }
  return out;
}

class Importer {
 public:
  Importer(const StaffScan& scan, TextImportResult& result, const ImportCancelCheck& cancelled)
      : scan_(scan), result_(result), cancelled_(cancelled), builder_(result.song) {}

  void Run() {
    int tracks = 1;
    const std::vector<System> systems = BlocksOf(scan_, &tracks);
    if (tracks > MaxTracks) {
      Notice(kImportTracksCutNotice);
      tracks = MaxTracks;
    }
    LoadedSong& song = result_.song;
    song.version_code = 101;
    song.track_count = tracks;
    song.title = Printable(scan_.title.substr(0, 63));
    for (int t = 1; t <= tracks; ++t) {
      const FoundStaff& staff = WidestStaff(systems, t);
      const text_import::TrackLayout layout =
          text_import::LayoutFromNames(staff.row_count, staff.pitch_classes);
      const StringsChoice& choice = StringsChoices[layout.choice];
      LoadedTrack& track = song.tracks[t];
      track.strings = choice.strings;
      track.banjo = choice.banjo;
      track.instrument = choice.instrument;
      track.let_ring = choice.let_ring;
      track.tuning = layout.tuning;
      track.capo = static_cast<uint8_t>(CapoOf(systems, t));
      track.cells.assign(ColumnLimit, TTabCell{});
    }

    // Kordex's blocks continue the track where the line was cut; the lines
    // of other tabs end in a staff break.
    const bool breaks = !scan_.kordex_head && tracks == 1;
    for (size_t i = 0; i < systems.size() && !builder_.Full(); ++i) {
      if (cancelled_ && cancelled_()) {
        result_.cancelled = true;
        return;
      }
      ReadOne(systems[i], tracks);
      if (breaks && i + 1 < systems.size()) {
        builder_.BarEnd(builder_.LastColumn(), cfStaffBreak);
      }
    }
    if (builder_.columns_cut || scan_.staffs_cut) Notice(kImportColumnsCutNotice);
    if (builder_.repeats_cut) Notice(kImportRepeatsCutNotice);
    if (scan_.dropped_strings > 0) {
      result_.notices.push_back(ImportStringsCutNotice(scan_.dropped_strings));
    }
    if (scan_.dropped_text_lines > 0) {
      result_.notices.push_back(ImportTextLinesCutNotice(scan_.dropped_text_lines));
    }
    if (scan_.dropped_headings > 0) {
      result_.notices.push_back(ImportHeadingsCutNotice(scan_.dropped_headings));
    }
    if (lines_cut_) Notice(kImportLinesCutNotice);
  }

 private:
  void Notice(const char* text) { result_.notices.emplace_back(text); }

  // The staff of track t with the most string lines (the first of them): a
  // track has as many strings as its widest staff, and each staff's lines
  // are its lowest strings.
  static const FoundStaff& WidestStaff(const std::vector<System>& systems, int t) {
    const FoundStaff* widest = nullptr;
    for (const System& system : systems) {
      if (system.size() < static_cast<size_t>(t)) continue;
      const FoundStaff* staff = system[static_cast<size_t>(t - 1)];
      if (widest == nullptr || staff->row_count > widest->row_count) widest = staff;
    }
    return *widest;
  }

  // The capo named before one of track t's staffs (the first such), 0 when none.
  static int CapoOf(const std::vector<System>& systems, int t) {
    for (const System& system : systems) {
      if (system.size() < static_cast<size_t>(t)) continue;
      const int capo = system[static_cast<size_t>(t - 1)]->capo;
      if (capo != 0) return capo;
    }
    return 0;
  }

  void ReadOne(const System& system, int tracks) {
    // The row strings are kept from system to system for their capacity.
    size_t used = 0;
    texts_.clear();
    for (int t = 1; t <= tracks && t <= static_cast<int>(system.size()); ++t) {
      const FoundStaff& staff = *system[static_cast<size_t>(t - 1)];
      size_t top_start = 0, bottom_start = 0;
      for (int r = 0; r < staff.row_count; ++r) {
        bool cut = false;
        text_import::DecodeLineInto(staff.rows[static_cast<size_t>(r)],
                                    text_import::kMaxLinePositions, &cut, line_);
        lines_cut_ = lines_cut_ || cut;
        const size_t body_start = std::min(staff.body_starts[r], line_.size());
        if (r == 0) top_start = body_start;
        if (r == staff.row_count - 1) bottom_start = body_start;
        if (rows_.size() <= used) rows_.emplace_back();
        text_import::SystemRow& row = rows_[used++];
        row.body.assign(line_, body_start, staff.body_lengths[r]);
        row.track = t;
        row.string = std::clamp(7 - staff.row_count + r, 1, 6);
        row.top = r == 0;
      }
      AddText(staff.top, staff.top.above ? top_start : bottom_start, t, true);
      AddText(staff.bottom, staff.bottom.above ? top_start : bottom_start, t, false);
      AddText(staff.marks, top_start, t, true, false);
    }
    rows_.resize(used);
    text_import::ReadSystem(rows_, texts_, scan_.kordex_head, builder_);
  }

  // A text line of the track, its positions counted from body_start of the
  // string line beside it; a line of repeat marks alone is not shown.
  void AddText(const text_import::StaffTextLine& line, size_t body_start, int track, bool top,
               bool shown = true) {
    if (!line.present) return;
    std::string decoded =
        text_import::DecodeLine(line.raw, text_import::kMaxLinePositions, nullptr);
    const bool repeat_marks = !scan_.kordex_head;
    if (shown) {
      LoadedTrack& loaded = result_.song.tracks[track];
      (top ? loaded.blank_top : loaded.blank_bottom) = true;
    }
    text_import::SystemText text;
    text.text = decoded;
    text.body_start = static_cast<int>(std::min(body_start, decoded.size()));
    text.track = track;
    text.top = top;
    text.repeat_marks = repeat_marks;
    texts_.push_back(std::move(text));
  }

  const StaffScan& scan_;
  TextImportResult& result_;
  const ImportCancelCheck& cancelled_;
  text_import::SongBuilder builder_;
  std::vector<text_import::SystemRow> rows_;
  std::string line_;
  std::vector<text_import::SystemText> texts_;
  bool lines_cut_ = false;
};

}  // namespace

std::string ImportStringsCutNotice(size_t dropped_lines) {
  return "The tab has staffs of more than six strings; " + std::to_string(dropped_lines) +
         (dropped_lines == 1 ? " string line was" : " string lines were") + " left out.";
}

std::string ImportTextLinesCutNotice(size_t dropped_lines) {
  return "A track holds one text line above and one below its strings; " +
         std::to_string(dropped_lines) +
         (dropped_lines == 1 ? " text line was" : " text lines were") + " left out.";
}

std::string ImportHeadingsCutNotice(size_t dropped_headings) {
  return "Headings such as \"Chorus:\" are no text lines; " + std::to_string(dropped_headings) +
         (dropped_headings == 1 ? " heading was" : " headings were") + " left out.";
}

TextImportResult ImportTextTab(std::span<const uint8_t> bytes, std::string_view file_name,
                               const ImportCancelCheck& cancelled) {
  TextImportResult result;
  const StaffScan scan = text_import::ScanStaffs(bytes, file_name, false, cancelled);
  if (scan.cancelled) {
    result.cancelled = true;
    return result;
  }
  if (scan.staffs.empty()) {
    const std::string_view name = NameAndExtOf(file_name);
    result.message = platform::UserMessage::Information(
        (name.empty() ? std::string("The text") : std::string(name)) +
        " is not a text tab: no staff of 4 to 6 string lines.");
    return result;
  }
  Importer(scan, result, cancelled).Run();
  if (result.cancelled) {
    result.song = LoadedSong{};
    result.notices.clear();
    return result;
  }
  result.imported = true;
  std::string notices;
  for (const std::string& notice : result.notices) {
    if (!notices.empty()) notices += '\r';
    notices += notice;
  }
  if (!notices.empty()) result.message = platform::UserMessage::Warning(notices);
  return result;
}

bool LooksLikeTextTab(std::span<const uint8_t> bytes) {
  return !text_import::ScanStaffs(bytes, "", true).staffs.empty();
}

}  // namespace files
