// A Guitar Pro 3-5 file into a Kordex song: the tracks taken and their
// settings, the song texts, the bars in playing order, and the notices.
#include "files/gp_import.h"

#include <algorithm>
#include <cstdlib>

#include "document/model/string_presets.h"
#include "files/gp_bar_order.h"
#include "files/gp_grid_mapper.h"
#include "files/gp_reader.h"
#include "files/gp_xml_file.h"
#include "files/text_fold.h"

namespace files {
namespace {

// Reads the bytes of a file into a song, then maps chosen tracks of it onto a new Kordex song.
// ImportGuitarPro does both in one go; a caller that wants to offer a choice of tracks can read,
// list them with GuitarProTracks and then call MapGuitarProSong. The mapping checks the whole
// choice before SongMapper starts, so a refusal comes back with a message and no half-built song.
// SongMapper sets up the tracks, then the texts, then the bars, and last turns the counts gathered
// on the way into notices. Track numbers count from 1 for callers and from 0 inside.
constexpr size_t kTitleLength = 63;
constexpr size_t kCommentsLength = 255;

// LayoutChoice and SetTrack rely on these bounds: with 4 and 6 strings handled, 5 is what remains,
// and the line numbers stay within 1 to 6.
bool Takeable(const gp::Track& track) {
  return !track.drums && !track.twelve_string && track.strings >= 4 && track.strings <= 6;
}

// Four strings are the bass layout, six the guitar; five a five-string bass
// or a banjo, whichever layout's open strings lie nearer the file's.
int LayoutChoice(const gp::Track& track) {
  if (track.strings == 4) return 0;
  if (track.strings == 6) return 3;
  auto distance = [&](int choice) {
    int total = 0;
    for (int i = 0; i < 5; ++i) {
      const int s = 2 + i;
      const int open = StandardTuning[static_cast<size_t>(s)] + StringsChoices[choice].tuning[s];
      total += std::abs(track.tuning[static_cast<size_t>(i)] - open);
    }
    return total;
  };
  return distance(2) < distance(1) ? 2 : 1;
}

void SetTrack(const gp::Track& from, LoadedTrack& track) {
  const StringsChoice& choice = StringsChoices[static_cast<size_t>(LayoutChoice(from))];
  track.strings = choice.strings;
  track.banjo = choice.banjo;
  track.let_ring = choice.let_ring;
  track.instrument = static_cast<uint8_t>(std::clamp(from.program, 0, 127));
  track.volume = static_cast<uint8_t>(std::clamp(from.volume * 8 - 1, 0, 127));
  track.tuning = choice.tuning;
  for (int i = 0; i < from.strings; ++i) {
    const int s = 7 - from.strings + i;
    const int offset = from.tuning[static_cast<size_t>(i)] - StandardTuning[static_cast<size_t>(s)];
    track.tuning[static_cast<size_t>(s)] = static_cast<int8_t>(std::clamp(offset, -128, 127));
  }
  // GridMapper indexes these cells by column without resizing, so the full length must be there
  // before a bar is written.
  track.cells.assign(ColumnLimit, TTabCell{});
}

// Sixteenths in the bar, rounded to the nearest: 6/8 gives (96 + 4) / 8 = 12, and 3/32 gives (48 +
// 16) / 32 = 2 for its one and a half. A bar has at least one column, and a numerator or
// denominator not above zero counts as 4.
int BarColumns(const gp::BarHeader& bar) {
  int denominator = bar.denominator > 0 ? bar.denominator : 4;
  const int numerator = bar.numerator > 0 ? bar.numerator : 4;
  return std::max(1, (numerator * 16 + denominator / 2) / denominator);
}

std::string Counted(int count, const std::string& one, const std::string& many,
                    const std::string& rest) {
  return std::to_string(count) + " " + (count == 1 ? one : many) + " " + rest;
}

// One run of the mapping. It holds references to the song, the taken list and the result, so all
// three must outlive it, and its counts grow until Notices reads them.
class SongMapper {
 public:
  SongMapper(const gp::Song& song, const std::vector<int>& taken, GuitarProImportResult& result)
      : song_(song), taken_(taken), result_(result) {}

  void Run() {
    LoadedSong& out = result_.import.song;
    out.version_code = 101;
    out.track_count = static_cast<int>(taken_.size());
    out.tempo = static_cast<uint8_t>(std::clamp(song_.tempo, 30, 250));
    // Counted here as well as in GridMapper, which sees the tempo changes but not this starting
    // value.
    if (song_.tempo < 30 || song_.tempo > 250) ++counts_.tempos_held;
    for (size_t k = 0; k < taken_.size(); ++k) {
      const gp::Track& track = song_.tracks[static_cast<size_t>(taken_[k])];
      // Target tracks count from 1. This comes before WriteBars because GridMapper reads the
      // strings, volume and instrument set here.
      SetTrack(track, out.tracks[k + 1]);
      result_.capo[k + 1] = static_cast<uint8_t>(std::clamp(track.capo, 0, 24));
      result_.taken.push_back(taken_[k] + 1);
    }
    SetTexts();
    WriteBars();
    TrackNotice();
    Notices();
  }

 private:
  // The limit is measured on the folded text, which is what gets stored. line_ends is set for the
  // comments, the one text joined with line breaks.
  std::string Folded(const std::string& text, size_t limit, bool line_ends = false) {
    FoldedText folded = FoldToAscii(text, line_ends);
    counts_.folded += folded.folded;
    if (folded.text.size() > limit) {
      folded.text.resize(limit);
      texts_cut_ = true;
    }
    return folded.text;
  }

  void SetTexts() {
    LoadedSong& out = result_.import.song;
    out.title = Folded(song_.title, kTitleLength);
    out.author = Folded(song_.artist, kTitleLength);
    std::string comments;
    // Empty entries leave neither a label nor a blank line, and the break goes in front of an
    // entry, so the text never ends in one that was added here.
    auto add = [&](const char* label, const std::string& text) {
      if (text.empty()) return;
      if (!comments.empty()) comments += "\r\n";
      comments += std::string(label) + text;
    };
    add("Album: ", song_.album);
    add("Words: ", song_.words);
    add("Music: ", song_.music);
    add("Copyright: ", song_.copyright);
    for (const std::string& line : song_.notice) add("", line);
    out.comments = Folded(comments, kCommentsLength, true);
  }

  void WriteBars() {
    LoadedSong& out = result_.import.song;
    const gp::BarOrder order = gp::OrderBars(song_.bars, ColumnLimit);
    // One mapper serves all bars, since hammers, strokes, tempo and settings carry over from bar
    // to bar.
    gp::GridMapper grid(song_, taken_, out, counts_);
    int used = 0;
    for (const gp::PlayedBar& played : order.bars) {
      const int columns = BarColumns(song_.bars[static_cast<size_t>(played.bar)]);
      // A bar goes in whole or not at all, and the first that does not fit ends the song, even if
      // a later one is shorter.
      if (used + columns > ColumnLimit) {
        columns_cut_ = true;
        break;
      }
      const int start = used + 1;
      const int end = used + columns;
      grid.WriteBar(played.bar, start, columns);
      // In a bar of one column the start is also the end, whose flag is assigned below and would
      // replace this one.
      if (played.repeat_start && start < end) out.column_flags[start] = cfRepeatStart;
      if (played.repeat_times > 0) {
        if (played.repeat_times > 15) repeats_cut_ = true;
        // The count sits in the upper four bits, which is why 15 is the most it can be: 3 times
        // gives 48 with cfRepeat added, 20 times is written as 15.
        out.column_flags[end] =
            static_cast<uint8_t>(std::min(played.repeat_times, 15) << 4 | cfRepeat);
      } else {
        out.column_flags[end] = cfBarLine;
      }
      used = end;
    }
    // OrderBars is given ColumnLimit as well. As a bar takes at least one column, that many bars
    // can fill the grid exactly without reaching the break above, while bars of the file remain;
    // this catches that case.
    if (order.bars.size() < song_.bars.size() && !columns_cut_ &&
        order.bars.size() >= ColumnLimit) {
      columns_cut_ = true;
    }
    written_out_ = order.sections_written_out;
  }

  void Notice(std::string text) { result_.import.notices.push_back(std::move(text)); }
  // The notice of count things (one or many of them) and what became of them,
  // when there were any.
  void NoticeCount(int count, const std::string& one, const std::string& many,
                   const std::string& rest) {
    if (count > 0) Notice(Counted(count, one, many, rest));
  }

  void TrackNotice() {
    const int left_out = static_cast<int>(song_.tracks.size() - taken_.size());
    if (left_out <= 0) return;
    Notice(Counted(left_out, "track", "tracks",
                   "of the file left out (percussion, 12-string, fewer than 4 or more than 6 "
                   "strings, or beyond the four a song holds)."));
  }

  void Notices() {
    const gp::MapCounts& c = counts_;
    NoticeCount(c.off_grid, "note", "notes",
                "off the sixteenth grid (32nds, tuplets) moved to the nearest column.");
    NoticeCount(c.grace, "grace note", "grace notes",
                "left out: they fall in their note's column.");
    NoticeCount(c.second_strikes, "note", "notes",
                "dropped: their string is already struck in that column (the first voice "
                "keeps it).");
    NoticeCount(c.bad_frets, "note", "notes", "above fret 31 left out.");
    NoticeCount(c.equal_legato, "hammer-on or slide", "hammer-ons or slides",
                "to the same fret left out.");
    NoticeCount(c.extra_effects, "effect", "effects", "left out: a note holds one effect.");
    NoticeCount(c.pre_bends, "pre-bend", "pre-bends",
                "written on the bent-to fret: played as a quick bend from below.");
    NoticeCount(c.bends_rounded, "bend", "bends",
                "not a whole number of semitones taken to the nearest fret.");
    NoticeCount(c.bends_lost, "bend step", "bend steps",
                "left out: no free column within the note.");
    if (!c.dropped_marks.empty()) {
      std::string marks;
      // The map runs in order of name, giving for instance "2 accents, 5 palm mutes".
      for (const auto& [name, count] : c.dropped_marks) {
        marks += (marks.empty() ? "" : ", ") + std::to_string(count) + " " + name;
      }
      Notice("Left out, having no place in a cell: " + marks + ".");
    }
    NoticeCount(written_out_, "repeated section", "repeated sections",
                "with alternate endings written out in full.");
    if (repeats_cut_) Notice("A part repeated more than 15 times was cut to 15 repeats.");
    if (song_.directions) Notice("Da capo, segno and coda directions were left out.");
    NoticeCount(c.tempos_held, "tempo", "tempos", "outside 30 to 250 held to that range.");
    NoticeCount(c.effects_moved, "track effect", "track effects", "moved to the next free cell.");
    NoticeCount(c.effects_lost, "track effect", "track effects", "left out: no free cell.");
    NoticeCount(c.text_cut, "character", "characters", "of texts did not fit their line.");
    if (texts_cut_) Notice("Song texts longer than their fields were cut.");
    NoticeCount(c.folded, "character", "characters",
                "outside ASCII written as plain letters or \"?\".");
    if (columns_cut_) Notice(kImportColumnsCutNotice);
  }

  const gp::Song& song_;
  const std::vector<int>& taken_;
  GuitarProImportResult& result_;
  gp::MapCounts counts_;
  bool texts_cut_ = false;
  bool columns_cut_ = false;
  bool repeats_cut_ = false;
  int written_out_ = 0;
};

GuitarProImportResult Refused(platform::UserMessage message) {
  GuitarProImportResult result;
  result.import.message = std::move(message);
  return result;
}

// Everything after the last '/', or the whole name if there is none: "songs/a.gp5" gives "a.gp5".
std::string NameOf(std::string_view file_name) {
  const size_t slash = file_name.find_last_of('/');
  return std::string(slash == std::string_view::npos ? file_name : file_name.substr(slash + 1));
}

}  // namespace

// Bytes that do not look like the XML form go to the binary reader, whose status then tells a
// foreign file from a damaged one. The song is moved out on success alone; otherwise the result
// carries a message.
GuitarProReadResult ReadGuitarProBytes(std::span<const uint8_t> bytes, const std::string& path) {
  GuitarProReadResult result;
  gp::ReadResult read =
      gp::LooksLikeGuitarProXml(bytes) ? gp::ReadGuitarProXml(bytes) : gp::ReadGuitarPro(bytes);
  switch (read.status) {
    case gp::ReadStatus::kRead:
      result.read = true;
      result.song = std::move(read.song);
      break;
    case gp::ReadStatus::kNotGuitarPro:
      result.message =
          platform::UserMessage::Information("Unrecognized format. File is not a Kordex file.");
      break;
    case gp::ReadStatus::kDamaged:
      result.message =
          platform::UserMessage::Information("File is damaged and cannot be opened: " + path);
      break;
  }
  return result;
}

// Lists tracks that cannot be taken too, with the last field telling which can, so the numbers
// match the file's.
std::vector<GuitarProTrackInfo> GuitarProTracks(const gp::Song& song) {
  std::vector<GuitarProTrackInfo> tracks;
  for (size_t i = 0; i < song.tracks.size(); ++i) {
    const gp::Track& track = song.tracks[i];
    tracks.push_back({static_cast<int>(i) + 1, FoldToAscii(track.name).text, track.strings,
                      track.program, track.drums, Takeable(track)});
  }
  return tracks;
}

// The first takeable tracks in file order, up to MaxTracks: if track 1 is drums and 2 to 6 fit,
// the numbers are 2, 3, 4 and 5.
std::vector<int> DefaultGuitarProTracks(const gp::Song& song) {
  std::vector<int> numbers;
  for (size_t i = 0; i < song.tracks.size() && numbers.size() < MaxTracks; ++i) {
    if (Takeable(song.tracks[i])) numbers.push_back(static_cast<int>(i) + 1);
  }
  return numbers;
}

// An empty list of tracks asks for the default choice; if that is empty too, the song is refused.
// In a given list the first number that fails decides the message.
GuitarProImportResult MapGuitarProSong(const gp::Song& song, std::string_view file_name,
                                       const std::vector<int>& tracks) {
  const std::vector<int> numbers = tracks.empty() ? DefaultGuitarProTracks(song) : tracks;
  if (numbers.empty()) {
    return Refused(platform::UserMessage::Information(
        NameOf(file_name) +
        " has no track Kordex can hold: every track is percussion, "
        "12-string or has fewer than 4 or more than 6 strings."));
  }
  if (numbers.size() > MaxTracks) {
    return Refused(platform::UserMessage::Information("At most four tracks can be imported."));
  }
  std::vector<int> taken;
  for (const int number : numbers) {
    if (number < 1 || static_cast<size_t>(number) > song.tracks.size()) {
      return Refused(platform::UserMessage::Information(
          "Track " + std::to_string(number) + " does not exist: " + NameOf(file_name) + " has " +
          std::to_string(song.tracks.size()) + (song.tracks.size() == 1 ? " track." : " tracks.")));
    }
    if (!Takeable(song.tracks[static_cast<size_t>(number - 1)])) {
      return Refused(platform::UserMessage::Information(
          "Track " + std::to_string(number) +
          " cannot be imported: it is percussion, 12-string or has fewer than 4 or more than "
          "6 strings."));
    }
    // Taken in the order given, which becomes the track order of the new song.
    taken.push_back(number - 1);
  }
  GuitarProImportResult result;
  SongMapper(song, taken, result).Run();
  result.import.imported = true;
  std::string notices;
  // The notices are joined by a bare '\r' into one warning; without notices the message is left
  // unset although the import succeeded.
  for (const std::string& notice : result.import.notices) {
    if (!notices.empty()) notices += '\r';
    notices += notice;
  }
  if (!notices.empty()) result.import.message = platform::UserMessage::Warning(notices);
  return result;
}

GuitarProImportResult ImportGuitarPro(std::span<const uint8_t> bytes, const std::string& path,
                                      const std::vector<int>& tracks) {
  GuitarProReadResult read = ReadGuitarProBytes(bytes, path);
  // The reader's own message is passed on, so a foreign and a damaged file are still told apart.
  if (!read.read) return Refused(std::move(read.message));
  return MapGuitarProSong(read.song, path, tracks);
}

// A yes from either form's check does not promise that the file can be read: ReadGuitarProBytes
// may still report it damaged.
bool LooksLikeGuitarProFile(std::span<const uint8_t> bytes) {
  return gp::LooksLikeGuitarPro(bytes) || gp::LooksLikeGuitarProXml(bytes);
}

}  // namespace files
