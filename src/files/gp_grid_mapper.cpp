// Beats, notes and their effects onto Kordex's columns.
#include "files/gp_grid_mapper.h"

#include <algorithm>
#include <cmath>

#include "files/text_fold.h"

namespace files::gp {
namespace {

// Places beats, which sit on a tick timeline, into a grid of sixteenth-note columns. WriteBar
// hands each voice of a bar to WriteVoice, which finds every beat's column, and WriteBeat then
// writes its mix changes, text, stroke and notes there. Tempo, track settings, stroke direction
// and the slide or hammer pending on a string are kept between calls, so bars must come in playing
// order, and the target tracks must be set up beforehand. Where two things want one cell, the
// first written stays and the other is moved or dropped, and counted.
constexpr int kTicksPerColumn = kTicksPerQuarter / 4;
constexpr int kBendPerSemitone = 50;
constexpr int kBendSpan = 60;

// A track effect looks this far ahead for a free cell; further on it is lost
// (a bound that keeps a file of nothing but changes from scanning the song).
constexpr int kTrackEffectReach = 64;

// A column offset, halves rounding up: one and a half columns of ticks gives 2. The cap is applied
// in 64 bits, so a huge tick count cannot wrap the int.
int NearestColumn(int64_t ticks) {
  return static_cast<int>(
      std::min<int64_t>((ticks + kTicksPerColumn / 2) / kTicksPerColumn, ColumnLimit));
}

// A value of 100 is 2 semitones; 75 is 1.5, which lround takes to 2. The count goes up per call,
// so an uneven peak and an uneven release add two.
int Semitones(int value, MapCounts& counts) {
  if (value % kBendPerSemitone != 0) ++counts.bends_rounded;
  return static_cast<int>(std::lround(static_cast<double>(value) / kBendPerSemitone));
}

uint8_t FretByte(int fret) {
  return fret >= 0 && fret <= 31 ? static_cast<uint8_t>(kFretBase + fret) : kFretNone;
}

}  // namespace

GridMapper::GridMapper(const Song& song, const std::vector<int>& taken, LoadedSong& out,
                       MapCounts& counts)
    : song_(song), taken_(taken), out_(out), counts_(counts) {
  // Starting from down, a track whose first marked stroke is down needs no 'D' effect.
  stroke_.fill(Stroke::kDown);
  // Minus one means not yet known: WriteMix takes the setting from the target track at its first
  // call.
  volume_.fill(-1);
  instrument_.fill(-1);
  tempo_ = song.tempo;
  BuildLyrics();
}

// Lyrics are syllables, one to each struck beat of the lyrics track from
// their start bar on, in the order the score shows them.
void GridMapper::BuildLyrics() {
  const Lyrics& lyrics = song_.lyrics;
  for (size_t k = 0; k < taken_.size(); ++k) {
    // taken_ counts from 0, the file's lyrics track from 1. Lyrics of a track that was not taken
    // end at the return below.
    if (taken_[k] + 1 == lyrics.track) lyrics_track_ = static_cast<int>(k) + 1;
  }
  if (lyrics_track_ == 0) return;
  syllables_.resize(song_.bars.size());
  for (size_t line = 0; line < lyrics.lines.size(); ++line) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : lyrics.lines[line]) {
      // A hyphen ends a syllable as a space does and is dropped; "Hel-lo  you" gives Hel, lo, you,
      // with no empty word between the spaces.
      const bool breaks = c == ' ' || c == '\r' || c == '\n' || c == '-';
      if (!breaks) word += c;
      if (breaks && !word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    if (!word.empty()) words.push_back(word);
    size_t next = 0;
    const size_t track = static_cast<size_t>(taken_[static_cast<size_t>(lyrics_track_ - 1)]);
    for (size_t bar = static_cast<size_t>(std::max(lyrics.start_bar[line], 1) - 1);
         bar < song_.measures.size() && next < words.size(); ++bar) {
      const std::vector<Beat>& beats = song_.measures[bar][track].voices[0];
      std::vector<std::string>& slots = syllables_[bar];
      slots.resize(std::max(slots.size(), beats.size()));
      for (size_t b = 0; b < beats.size() && next < words.size(); ++b) {
        const bool struck = std::any_of(beats[b].notes.begin(), beats[b].notes.end(),
                                        [](const Note& note) { return !note.tied; });
        // Lyric lines share the slots: a beat filled by an earlier line is passed over, and the
        // syllable waits for the next struck beat.
        if (struck && !beats[b].rest && slots[b].empty()) slots[b] = words[next++];
      }
    }
  }
}

void GridMapper::WriteBar(int bar, int start, int columns) {
  const BarHeader& header = song_.bars[static_cast<size_t>(bar)];
  if (!header.marker.empty()) WriteText(1, true, start, header.marker);
  for (size_t k = 0; k < taken_.size(); ++k) {
    const BarVoices& voices =
        song_.measures[static_cast<size_t>(bar)][static_cast<size_t>(taken_[k])];
    // Voice 0 is written for the whole bar first, so its notes win a string that voice 1 strikes
    // in the same column.
    for (int v = 0; v < 2; ++v) {
      WriteVoice(static_cast<int>(k) + 1, bar, v, voices.voices[static_cast<size_t>(v)], start,
                 columns);
    }
  }
}

void GridMapper::WriteVoice(int k, int bar, int voice, const std::vector<Beat>& beats, int start,
                            int columns) {
  const int bar_end = start + columns - 1;
  int64_t onset = 0;
  for (size_t b = 0; b < beats.size(); ++b) {
    const Beat& beat = beats[b];
    // Taken from the summed ticks, not from summed spans, so rounding does not build up: eighth
    // triplets start at 0, 1.33 and 2.67 columns, land on 0, 1 and 3, and the next beat is back on
    // 4. A beat rounding past the bar is held in its last column.
    const int column = std::min(start + NearestColumn(onset), bar_end);
    // The distance to the next beat's column: 1, 2 and 1 for those triplets. WriteBend scales by
    // it, hence at least 1.
    const int span = std::max(1, NearestColumn(onset + beat.ticks) - NearestColumn(onset));
    if (onset % kTicksPerColumn != 0 && !beat.notes.empty()) {
      counts_.off_grid += static_cast<int>(beat.notes.size());
    }
    WriteBeat(k, beat, column, span, bar_end);
    if (voice == 0 && k == lyrics_track_ && static_cast<size_t>(bar) < syllables_.size() &&
        b < syllables_[static_cast<size_t>(bar)].size()) {
      WriteText(k, false, column, syllables_[static_cast<size_t>(bar)][b]);
    }
    onset += beat.ticks;
  }
}

void GridMapper::WriteBeat(int k, const Beat& beat, int column, int span, int bar_end) {
  // Mix and text come before the rest check because a rest can carry both. The stroke comes after
  // the mix, so it is the one to move on if both want the same cell.
  WriteMix(k, beat.mix, column);
  if (!beat.text.empty()) WriteText(k, true, column, beat.text);
  if (beat.rest) return;
  if (beat.stroke != Stroke::kNone && beat.stroke != stroke_[static_cast<size_t>(k)]) {
    stroke_[static_cast<size_t>(k)] = beat.stroke;
    PlaceTrackEffect(k, column, beat.stroke == Stroke::kUp ? 'U' : 'D', 0);
  }
  if (beat.stroke_speed) ++counts_.dropped_marks["stroke speeds"];
  for (const Note& note : beat.notes) WriteNote(k, beat, note, column, span, bar_end);
}

// The sign the note it leads to gets from a hammer-on, pull-off or slide
// that Guitar Pro marks on the note before.
uint8_t GridMapper::LegatoSign(int k, int s, const Note& note) {
  StringState& state = strings_[static_cast<size_t>(k)][static_cast<size_t>(s)];
  uint8_t sign = 0;
  // A sign needs a mark left by the note before and a known fret: from 5, a hammer to 7 gives 'h',
  // to 3 gives 'p'. With both marks pending the slide decides.
  if ((state.pending_hammer || state.pending_slide) && !note.dead && state.fret >= 0) {
    if (note.fret == state.fret) {
      ++counts_.equal_legato;
    } else if (state.pending_slide) {
      sign = note.fret > state.fret ? '/' : '\\';
    } else {
      sign = note.fret > state.fret ? 'h' : 'p';
    }
  }
  // Overwritten rather than added to, so the old marks are used up here. A dead note leaves -1,
  // from which nothing can lead on.
  state.pending_hammer = note.hammer;
  state.pending_slide = note.slide == SlideKind::kToNext;
  state.fret = note.dead ? -1 : note.fret;
  return sign;
}

void GridMapper::WriteNote(int k, const Beat& beat, const Note& note, int column, int span,
                           int bar_end) {
  const int strings = out_.tracks[k].strings;
  const int s = 6 - strings + note.string;  // Kordex's string line
  if (s < 1 || s > 6) return;
  if (note.grace) ++counts_.grace;
  CountDropped(note);
  if (note.tied) {
    // A tie continues the note; a hammer or slide marked on it still leads on.
    StringState& state = strings_[static_cast<size_t>(k)][static_cast<size_t>(s)];
    // Or-ed so that a mark from the struck note survives a tie that has none.
    state.pending_hammer = state.pending_hammer || note.hammer;
    state.pending_slide = state.pending_slide || note.slide == SlideKind::kToNext;
    return;
  }
  TTabCell& cell = Cell(k, column);
  // Tested before LegatoSign, as the fret is below: a refused note must not use up the mark
  // pending on its string.
  if (cell.Fret[s - 1] != kFretNone) {
    ++counts_.second_strikes;
    return;
  }
  uint8_t fret_byte = note.dead ? kFretMuted : FretByte(note.fret);
  if (fret_byte == kFretNone) {
    ++counts_.bad_frets;
    return;
  }
  // Gathered in order of precedence, since a cell holds one sign: 'h' with vibrato and ghost
  // writes 'h' and adds 2 to extra_effects. WriteBend puts its sign in front, and may change
  // fret_byte, so it runs before the cell is filled.
  std::vector<uint8_t> signs;
  if (const uint8_t legato = LegatoSign(k, s, note)) signs.push_back(legato);
  if (!note.bend.Empty() && !note.dead)
    WriteBend(k, s, note, column, span, bar_end, signs, fret_byte);
  if (note.slide == SlideKind::kInFromBelow || note.slide == SlideKind::kOutUp)
    signs.push_back('/');
  if (note.slide == SlideKind::kInFromAbove || note.slide == SlideKind::kOutDown) {
    signs.push_back('\\');
  }
  if (note.harmonic || beat.harmonic) signs.push_back('<');
  if (beat.slap == SlapKind::kTap) signs.push_back('t');
  if (beat.slap == SlapKind::kSlap || beat.slap == SlapKind::kPop) signs.push_back('s');
  if (beat.tremolo_bar) signs.push_back('w');
  if (note.vibrato || beat.vibrato) signs.push_back('~');
  if (note.tremolo_picking) signs.push_back('{');
  if (note.ghost) signs.push_back('(');
  cell.Fret[s - 1] = fret_byte;
  if (!signs.empty()) {
    cell.Effect[s - 1] = signs.front();
    counts_.extra_effects += static_cast<int>(signs.size()) - 1;
  }
}

// A whole-tone bend of a struck note reaching its height at once is "^" on
// it; any other bend strikes the note and puts "b" on the fret it reaches in
// the column where it gets there; a release "r" on the fret it comes back
// to; a pre-bend "b" on the bent-to fret in the note's own column.
void GridMapper::WriteBend(int k, int s, const Note& note, int column, int span, int bar_end,
                           std::vector<uint8_t>& signs, uint8_t& fret_byte) {
  const std::vector<BendPoint>& points = note.bend.points;
  const int last_column = std::min(column + span - 1, bar_end);
  // Maps 0..60 onto the note's columns, rounding down: at column 9 with span 4, position 30 gives
  // 11, and 60 gives 13, held to 12.
  auto column_at = [&](int position) {
    const int clamped = std::clamp(position, 0, kBendSpan);
    return std::min(column + clamped * span / kBendSpan, last_column);
  };
  auto place = [&](int at, int fret, uint8_t sign) {
    TTabCell& cell = Cell(k, at);
    const uint8_t byte = FretByte(fret);
    // The struck cell is still empty at this point, so the test against column is what keeps a
    // step from landing on it.
    if (at <= column || at > last_column || byte == kFretNone || cell.Fret[s - 1] != kFretNone) {
      ++counts_.bends_lost;
      return;
    }
    cell.Fret[s - 1] = byte;
    cell.Effect[s - 1] = sign;
  };
  size_t peak = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i].value > points[peak].value) peak = i;
  }
  const int start = points.front().value;
  const int top = points[peak].value;
  const int end = points.back().value;
  int reached_column = column;
  // Bent before it sounds: fret 7 starting at 100 is struck as fret 9 with 'b'. If the bent fret
  // does not fit, the note keeps its plain fret and signs.
  if (start > 0) {
    ++counts_.pre_bends;
    const uint8_t bent = FretByte(note.fret + Semitones(start, counts_));
    if (bent == kFretNone) {
      ++counts_.bends_lost;
      return;
    }
    fret_byte = bent;
    signs.insert(signs.begin(), 'b');
    if (end < start) {
      // Finds the first point at the final height, where the release is done: with heights 100,
      // 100, 0, 0 that is the third.
      size_t back = 1;
      while (back + 1 < points.size() && points[back].value != end) ++back;
      place(std::max(column_at(points[back].position), column + 1),
            note.fret + Semitones(end, counts_), 'r');
    }
    return;
  }
  if (top <= 0) return;
  const int semitones = Semitones(top, counts_);
  reached_column = column_at(points[peak].position);
  if (semitones == 2 && reached_column == column) {
    signs.insert(signs.begin(), '^');
  } else {
    // Fret 7 at column 9, span 4, rising from 0 to 100 at position 15 and back to 0 at 45, gets
    // 'b' on fret 9 in column 10 and 'r' on fret 7 in column 12.
    reached_column = std::max(reached_column, column + 1);
    place(reached_column, note.fret + semitones, 'b');
  }
  if (end < top) {
    size_t back = peak + 1;
    while (back + 1 < points.size() && points[back].value != end) ++back;
    place(std::max(column_at(points[back].position), reached_column + 1),
          note.fret + Semitones(end, counts_), 'r');
  }
}

void GridMapper::CountDropped(const Note& note) {
  if (note.palm_mute) ++counts_.dropped_marks["palm mutes"];
  if (note.accent) ++counts_.dropped_marks["accents"];
  if (note.staccato) ++counts_.dropped_marks["staccatos"];
  if (note.trill) ++counts_.dropped_marks["trills"];
  if (note.let_ring) ++counts_.dropped_marks["let rings"];
  if (note.fingering) ++counts_.dropped_marks["fingerings"];
}

// A change to what is already in force (the same change in both voices, a
// mix table repeating the track's settings) writes nothing.
void GridMapper::WriteMix(int k, const MixChange& mix, int column) {
  if (mix.tempo >= 0 && mix.tempo != tempo_) PlaceTempo(mix.tempo, column);
  const LoadedTrack& track = out_.tracks[k];
  int& volume = volume_[static_cast<size_t>(k)];
  int& instrument = instrument_[static_cast<size_t>(k)];
  if (volume < 0) volume = track.volume;
  if (instrument < 0) instrument = track.instrument;
  if (mix.volume >= 0) {
    // The same scale as in SetTrack, so a repeated setting compares equal: 13 gives 103, and 0
    // gives -1, held to 0.
    const int value = std::clamp(mix.volume * 8 - 1, 0, 127);
    if (value != volume) PlaceTrackEffect(k, column, 'V', static_cast<uint8_t>(value));
    volume = value;
  }
  if (mix.instrument >= 0) {
    const int value = std::min(mix.instrument, 127);
    if (value != instrument) {
      // Holding the number to 127 leaves the top bit free to mark a track without let_ring: 24 is
      // written as 24 or as 152.
      PlaceTrackEffect(k, column, 'I', static_cast<uint8_t>(value | (track.let_ring ? 0 : 0x80)));
    }
    instrument = value;
  }
}

void GridMapper::PlaceTempo(int tempo, int column) {
  // Remembered unclamped, so a file repeating 300 writes its 250 once.
  tempo_ = tempo;
  if (tempo < 30 || tempo > 250) ++counts_.tempos_held;
  const auto value = static_cast<uint8_t>(std::clamp(tempo, 30, 250));
  if (first_tempo_ && column == 1) {
    // A change at the song's start is the song's tempo.
    out_.tempo = value;
    first_tempo_ = false;
    return;
  }
  first_tempo_ = false;
  // Any track's cell in the column can carry the tempo; if all are taken, it moves along track 1.
  for (int k = 1; k <= out_.track_count; ++k) {
    TTabCell& cell = Cell(k, column);
    if (cell.TrackEffect == 0) {
      cell.TrackEffect = 'T';
      cell.TrackEffectValue = value;
      return;
    }
  }
  PlaceTrackEffect(1, column, 'T', value);
}

void GridMapper::PlaceTrackEffect(int k, int column, uint8_t code, uint8_t value) {
  for (int at = column; at <= std::min(ColumnLimit, column + kTrackEffectReach); ++at) {
    TTabCell& cell = Cell(k, at);
    if (cell.TrackEffect != 0) continue;
    cell.TrackEffect = code;
    cell.TrackEffectValue = value;
    if (at != column || code == 'T') ++counts_.effects_moved;
    return;
  }
  ++counts_.effects_lost;
}

// A text goes onto the line from its column on, as far as the line is free.
void GridMapper::WriteText(int k, bool top, int column, const std::string& text) {
  const FoldedText folded = FoldToAscii(text);
  counts_.folded += folded.folded;
  LoadedTrack& track = out_.tracks[k];
  int at = column;
  size_t i = 0;
  for (; i < folded.text.size() && at <= ColumnLimit; ++i, ++at) {
    TTabCell& cell = Cell(k, at);
    uint8_t& slot = top ? cell.TopLineChar : cell.BottomLineChar;
    // The first taken slot ends the text, and the rest counts as cut. A space leaves its slot
    // empty, so another text can still begin there.
    if (slot != 0) break;
    const char c = folded.text[i];
    slot = c == ' ' ? 0 : static_cast<uint8_t>(c);
  }
  counts_.text_cut += static_cast<int>(folded.text.size() - i);
  if (i > 0) (top ? track.blank_top : track.blank_bottom) = true;
}

}  // namespace files::gp
