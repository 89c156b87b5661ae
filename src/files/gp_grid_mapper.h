// Writing a read Guitar Pro song's bars onto Kordex's columns: beats to
// columns, notes to frets with their effect signs, bends, mix-table changes
// and strokes to track effects, beat texts, markers and lyrics to the text
// lines. Counts every approximation for the import's notices.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "files/gp_song.h"
#include "files/kdx_song.h"

namespace files::gp {

struct MapCounts {
  int off_grid = 0;                          // notes moved to the nearest column
  int second_strikes = 0;                    // a string already struck in its column
  int grace = 0;                             // grace notes, which fall in their note's column
  int bad_frets = 0;                         // frets Kordex cannot hold
  int extra_effects = 0;                     // more than one effect on a note
  int equal_legato = 0;                      // hammer or slide to the same fret
  int bends_lost = 0;                        // bend steps with no column free for them
  int bends_rounded = 0;                     // bends not a whole number of semitones
  int pre_bends = 0;                         // sounding as a quick bend from below
  int tempos_held = 0;                       // tempos outside 30..250
  int effects_moved = 0;                     // track effects moved to a free cell
  int effects_lost = 0;                      // track effects with no free cell left
  int text_cut = 0;                          // characters of texts that did not fit
  int folded = 0;                            // characters outside ASCII
  std::map<std::string, int> dropped_marks;  // palm mutes, accents, ...
};

class GridMapper {
 public:
  // taken: indices into song.tracks, in the song's track order.
  GridMapper(const Song& song, const std::vector<int>& taken, LoadedSong& out, MapCounts& counts);

  // Writes one bar of the file at columns start .. start + columns - 1.
  void WriteBar(int bar, int start, int columns);

 private:
  struct StringState {
    bool pending_hammer = false;
    bool pending_slide = false;
    int fret = -1;
  };

  void WriteVoice(int k, int bar, int voice, const std::vector<Beat>& beats, int start,
                  int columns);
  void WriteBeat(int k, const Beat& beat, int column, int span, int bar_end);
  void WriteNote(int k, const Beat& beat, const Note& note, int column, int span, int bar_end);
  uint8_t LegatoSign(int k, int s, const Note& note);
  void WriteBend(int k, int s, const Note& note, int column, int span, int bar_end,
                 std::vector<uint8_t>& signs, uint8_t& fret_byte);
  void CountDropped(const Note& note);
  void WriteMix(int k, const MixChange& mix, int column);
  void PlaceTempo(int tempo, int column);
  void PlaceTrackEffect(int k, int column, uint8_t code, uint8_t value);
  void WriteText(int k, bool top, int column, const std::string& text);
  void BuildLyrics();

  TTabCell& Cell(int k, int column) {
    return out_.tracks[k].cells[static_cast<size_t>(column - 1)];
  }

  const Song& song_;
  const std::vector<int>& taken_;
  LoadedSong& out_;
  MapCounts& counts_;
  std::array<std::array<StringState, 7>, MaxTracks + 1> strings_{};
  std::array<Stroke, MaxTracks + 1> stroke_{};
  bool first_tempo_ = true;
  int tempo_ = 120;  // in force, as the file gives it
  std::array<int, MaxTracks + 1> volume_{};
  std::array<int, MaxTracks + 1> instrument_{};
  // Syllables of the lyrics, by bar and beat of the first voice.
  int lyrics_track_ = 0;  // song track k, 0 none
  std::vector<std::vector<std::string>> syllables_;
};

}  // namespace files::gp
