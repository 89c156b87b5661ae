// The MIDI import's song: the chosen candidates as tracks, the tempos and the
// bar lines, and the notices that say what did not come in as it stood.
#include "files/midi_import.h"

#include <algorithm>

#include "files/midi_file_reader.h"
#include "files/midi_import_tracks.h"

namespace files {

namespace {

using midi_import::NearestColumn;
using midi_import::NoteCounts;

// Builds a LoadedSong from what ReadMidiFile returns, or a refusal message when the bytes could
// not be read. ImportMidi finds the candidates, has BuildTrack turn the chosen ones into tracks,
// then lays the tempos and bar lines over the song. The order matters: PlaceTempos writes into
// cells the tracks must already have, and takes those the instrument changes left free. One
// NoteCounts passes through these steps and gathers what was moved, merged or dropped, so
// AddNotices runs last, turning the totals into notices and a single warning.
constexpr int kLowestTempo = 30;
constexpr int kHighestTempo = 250;
constexpr uint64_t kMicrosecondsPerMinute = 60'000'000;
constexpr int kColumnsPerWhole = 16;
// A beat shorter than this power of two is taken as this one.
constexpr uint8_t kShortestBeatPower = 6;

std::string Count(size_t n) {
  std::string digits = std::to_string(n);
  // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
  // 1234,567 and then 1,234,567.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string Notes(size_t n, const char* one, const char* many) {
  return Count(n) + (n == 1 ? one : many);
}

// Quarters a minute, held to the range a song holds; 0 for a zero tempo.
int QuartersPerMinute(uint32_t microseconds_per_quarter) {
  if (microseconds_per_quarter == 0) return 0;
  // Adding half the divisor rounds to the nearest whole tempo: 500,000 microseconds give 120. The
  // clamp also keeps the result small enough for the byte it is stored in.
  const uint64_t rounded =
      (kMicrosecondsPerMinute + microseconds_per_quarter / 2) / microseconds_per_quarter;
  return static_cast<int>(std::clamp<uint64_t>(rounded, kLowestTempo, kHighestTempo));
}

// The candidates to import, by the caller's choice or the first four.
std::vector<size_t> Chosen(std::span<const int> chosen, size_t candidates) {
  // Only accepted indices count towards the limit, and the caller's order is kept: with three
  // candidates, {7, 2, 2, 0} yields {2, 0}.
  std::vector<size_t> taken;
  for (const int index : chosen) {
    if (taken.size() == kMidiImportedTracks) break;
    if (index < 0 || static_cast<size_t>(index) >= candidates) continue;
    if (std::find(taken.begin(), taken.end(), static_cast<size_t>(index)) != taken.end()) continue;
    taken.push_back(static_cast<size_t>(index));
  }
  if (taken.empty()) {
    for (size_t i = 0; i < std::min(candidates, kMidiImportedTracks); ++i) taken.push_back(i);
  }
  return taken;
}

// The first track whose cell at column is free takes a track effect there.
bool PlaceSongEffect(LoadedSong& song, uint64_t column, uint8_t effect, uint8_t value) {
  // column counts from 1 and must not exceed ColumnLimit, and the tracks up to track_count must
  // have their cells by now. Which track carries the effect depends only on where a cell is free.
  for (int t = 1; t <= song.track_count; ++t) {
    TTabCell& cell = song.tracks[t].cells[column - 1];
    if (cell.TrackEffect != 0) continue;
    cell.TrackEffect = effect;
    cell.TrackEffectValue = value;
    return true;
  }
  return false;
}

// The first sound tempo is the song's; later ones that change it are
// tempo-change effects at their columns.
void PlaceTempos(const MidiFileContents& contents, LoadedSong& song, NoteCounts& counts) {
  bool first = true;
  int current = 0;
  for (const MidiTempo& tempo : contents.tempos) {
    const int quarters = QuartersPerMinute(tempo.microseconds_per_quarter);
    if (quarters == 0) continue;
    if (first) {
      // The first usable tempo becomes the song's own whatever its tick, so a file whose first
      // tempo comes late plays at it from column 1.
      song.tempo = static_cast<uint8_t>(quarters);
      current = quarters;
      first = false;
      continue;
    }
    // Compared after rounding and clamping, so a step from 260 to 300 quarters a minute, both held
    // to 250, writes no effect.
    if (quarters == current) continue;
    const uint64_t column = NearestColumn(tempo.tick, contents.ticks_per_quarter).column;
    // The tempos are sorted by tick, so the rest lie beyond the last column too.
    if (column > static_cast<uint64_t>(ColumnLimit)) break;
    if (!PlaceSongEffect(song, column, 'T', static_cast<uint8_t>(quarters))) {
      ++counts.effects_dropped;
      // current stays as it was, because the dropped tempo never takes hold; a return to the old
      // tempo then needs no effect.
      continue;
    }
    current = quarters;
  }
}

// Bar lines from each time signature's column on, 4/4 from column 1 until
// the first; a bar starts at each time signature.
void PlaceBarLines(const MidiFileContents& contents, LoadedSong& song) {
  uint64_t start = 1;
  uint64_t length = kColumnsPerWhole;
  const auto fill_until = [&](uint64_t end) {
    // The flag sits on a bar's last column, and column_flags is indexed by the column number
    // itself, unlike cells. With start 1 and length 16 the lines fall on 16, 32 and so on.
    for (uint64_t c = start + length - 1; c < end && c <= ColumnLimit; c += length) {
      song.column_flags[c] = cfBarLine;
    }
  };
  for (const MidiTimeSignature& signature : contents.time_signatures) {
    // A signature of zero beats gives no bar length, so the previous meter runs on.
    if (signature.numerator == 0) continue;
    const uint64_t column = NearestColumn(signature.tick, contents.ticks_per_quarter).column;
    if (column > static_cast<uint64_t>(ColumnLimit)) break;
    fill_until(column);
    // Closes the bar before the signature even if it is cut short: a change at column 9 under 4/4
    // puts a line on column 8. At column 1 there is nothing to close.
    if (column > 1) song.column_flags[column - 1] = cfBarLine;
    // The power is a raw byte from the file; without the cap a large one would shift past the
    // width of the type.
    const uint64_t beat = uint64_t{1} << std::min(signature.denominator_power, kShortestBeatPower);
    start = column;
    // Columns in a bar, rounded: 6/8 gives (96 + 4) / 8 = 12. A 1/64 bar rounds to 0, and the
    // floor of 1 keeps the loop in fill_until moving forward.
    length = std::max<uint64_t>(1, (signature.numerator * kColumnsPerWhole + beat / 2) / beat);
  }
  fill_until(static_cast<uint64_t>(ColumnLimit) + 1);
}

void AddNotices(TextImportResult& result, const NoteCounts& counts, size_t drum_notes,
                size_t candidates_when_cut) {
  std::vector<std::string>& notices = result.notices;
  // 0 stands for nothing left out; otherwise this is the number of candidates in the file, not of
  // those skipped.
  if (candidates_when_cut > 0) notices.push_back(MidiTracksLeftOutNotice(candidates_when_cut));
  if (counts.moved > 0) notices.push_back(MidiNotesMovedNotice(counts.moved));
  if (counts.merged > 0) notices.push_back(MidiNotesMergedNotice(counts.merged));
  if (counts.unplayable > 0) notices.push_back(MidiNotesUnplayableNotice(counts.unplayable));
  if (counts.beyond_end > 0) notices.push_back(MidiNotesBeyondEndNotice(counts.beyond_end));
  if (drum_notes > 0) notices.push_back(MidiDrumNotesNotice(drum_notes));
  if (counts.effects_dropped > 0) {
    notices.push_back(MidiTrackEffectsDroppedNotice(counts.effects_dropped));
  }
  // Joins the whole list, including a notice added before this call, so the no-notes notice comes
  // first in the warning.
  std::string text;
  for (const std::string& notice : notices) {
    if (!text.empty()) text += '\r';
    text += notice;
  }
  if (!text.empty()) result.message = platform::UserMessage::Warning(text);
}

platform::UserMessage DamagedMessage(std::string_view file_name) {
  return platform::UserMessage::Information("File is damaged and cannot be opened: " +
                                            std::string(file_name));
}

}  // namespace

MidiTrackListing ListMidiTracks(std::span<const uint8_t> bytes, std::string_view file_name) {
  MidiTrackListing listing;
  const MidiRead read = ReadMidiFile(bytes);
  if (read.status != MidiReadStatus::Read) {
    listing.message = DamagedMessage(file_name);
    return listing;
  }
  size_t drum_notes = 0;
  listing.candidates = midi_import::FindCandidates(read.contents, drum_notes);
  listing.read = true;
  return listing;
}

TextImportResult ImportMidi(std::span<const uint8_t> bytes, std::string_view file_name,
                            std::span<const int> chosen) {
  TextImportResult result;
  const MidiRead read = ReadMidiFile(bytes);
  if (read.status != MidiReadStatus::Read) {
    result.message = DamagedMessage(file_name);
    return result;
  }
  const MidiFileContents& contents = read.contents;
  size_t drum_notes = 0;
  const std::vector<MidiTrackCandidate> candidates =
      midi_import::FindCandidates(contents, drum_notes);
  LoadedSong& song = result.song;
  NoteCounts counts;
  if (candidates.empty()) {
    // The track still gets its full run of cells, because PlaceTempos writes into them even when
    // there are no notes.
    song.tracks[1].cells.assign(ColumnLimit, TTabCell{});
    result.notices.emplace_back(kMidiNoNotesNotice);
  } else {
    const std::vector<size_t> taken = Chosen(chosen, candidates.size());
    song.track_count = static_cast<int>(taken.size());
    for (size_t i = 0; i < taken.size(); ++i) {
      // Song tracks count from 1, the chosen list from 0. counts is shared, so the notices give
      // totals over the imported tracks.
      song.tracks[i + 1] = midi_import::BuildTrack(contents, candidates[taken[i]], counts);
    }
  }
  PlaceTempos(contents, song, counts);
  PlaceBarLines(contents, song);
  // The same validity test as in Chosen: no valid index means the first four were taken by
  // default. With six candidates an empty choice reports 6, while a choice of {5} reports nothing.
  const bool default_choice = std::none_of(chosen.begin(), chosen.end(), [&](int index) {
    return index >= 0 && static_cast<size_t>(index) < candidates.size();
  });
  const size_t left_out =
      default_choice && candidates.size() > kMidiImportedTracks ? candidates.size() : 0;
  AddNotices(result, counts, drum_notes, left_out);
  result.imported = true;
  return result;
}

std::string MidiNotesMovedNotice(size_t notes) {
  return Notes(notes, " note off the sixteenth grid was", " notes off the sixteenth grid were") +
         " moved to the nearest column.";
}

std::string MidiNotesMergedNotice(size_t notes) {
  return Notes(notes, " note struck again", " notes struck again") +
         " in the same column and track " + (notes == 1 ? "was" : "were") + " merged.";
}

std::string MidiNotesUnplayableNotice(size_t notes) {
  return Notes(notes, " note", " notes") + " no string could take " +
         (notes == 1 ? "was" : "were") + " left out.";
}

std::string MidiNotesBeyondEndNotice(size_t notes) {
  // The column number is fixed text, not taken from ColumnLimit, so the two must be changed
  // together.
  return Notes(notes, " note beyond column 4,000 was", " notes beyond column 4,000 were") +
         " left out.";
}

std::string MidiDrumNotesNotice(size_t notes) {
  // The text counts channels from 1, so channel 10 here is the one stored as 9.
  return Notes(notes, " drum note (channel 10) was", " drum notes (channel 10) were") +
         " left out.";
}

std::string MidiTracksLeftOutNotice(size_t candidates) {
  // "four" is spelled out here and has to follow kMidiImportedTracks if that changes.
  return "The file has " + Count(candidates) +
         " tracks with notes; only the first four were imported.";
}

std::string MidiTrackEffectsDroppedNotice(size_t effects) {
  return Notes(effects, " tempo or instrument change", " tempo or instrument changes") +
         " found no free column and " + (effects == 1 ? "was" : "were") + " left out.";
}

}  // namespace files
