// A Guitar Pro 3, 4 or 5 song as its file holds it, reduced to what Kordex
// can use: the texts, the bars' time signatures, repeats and alternate
// endings, the tracks with their tuning and channel, and per bar and track
// the beats of both voices with their notes and effects. Durations are in
// ticks, 960 to a quarter note.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace files::gp {

inline constexpr int kTicksPerQuarter = 960;

struct BarHeader {
  int numerator = 4;
  int denominator = 4;
  bool repeat_start = false;
  int repeat_times = 0;     // repeats after the first pass (0: no repeat end)
  uint32_t alternates = 0;  // bit k: played on pass k + 1; 0 on every pass
  std::string marker;
};

struct BendPoint {
  int position = 0;  // 0..60 across the note
  int value = 0;     // 50 a semitone
};

struct Bend {
  std::vector<BendPoint> points;
  bool Empty() const { return points.empty(); }
};

enum class SlideKind : uint8_t { kNone, kToNext, kInFromBelow, kInFromAbove, kOutDown, kOutUp };

struct Note {
  int string = 1;  // 1 = the highest string of the track
  int fret = 0;
  bool tied = false;
  bool dead = false;
  bool ghost = false;
  bool hammer = false;  // a hammer-on or pull-off to the next note of the string
  SlideKind slide = SlideKind::kNone;
  bool vibrato = false;
  bool harmonic = false;
  bool tremolo_picking = false;
  bool grace = false;
  Bend bend;
  // Marks Kordex has no cell for.
  bool palm_mute = false;
  bool accent = false;
  bool staccato = false;
  bool trill = false;
  bool let_ring = false;
  bool fingering = false;
};

enum class Stroke : uint8_t { kNone, kDown, kUp };
enum class SlapKind : uint8_t { kNone, kTap, kSlap, kPop };

struct MixChange {
  int instrument = -1;  // -1: unchanged
  int volume = -1;      // 0..16 as the file stores it
  int tempo = -1;       // quarter notes a minute
};

struct Beat {
  int ticks = 0;
  bool tuplet = false;  // not a plain or dotted length
  bool rest = false;
  std::string text;
  Stroke stroke = Stroke::kNone;
  bool stroke_speed = false;  // a stroke speed other than the plain one, or a pick stroke
  SlapKind slap = SlapKind::kNone;
  bool vibrato = false;   // the whole beat (version 3)
  bool harmonic = false;  // the whole beat (version 3)
  bool tremolo_bar = false;
  MixChange mix;
  std::vector<Note> notes;
};

// One bar of one track: voice 1, then voice 2 (version 5).
struct BarVoices {
  std::array<std::vector<Beat>, 2> voices;
};

struct Track {
  std::string name;
  bool drums = false;
  bool twelve_string = false;
  bool banjo = false;
  int strings = 6;
  std::array<int, 7> tuning{};  // MIDI notes, string 1 (highest) first
  int port = 1;
  int channel = 1;  // 1..16
  int capo = 0;
  int program = 25;
  int volume = 13;  // 0..16 as the file stores it
};

struct Lyrics {
  int track = 0;  // 1-based; 0 none
  std::array<int, 5> start_bar{};
  std::array<std::string, 5> lines;
};

struct Song {
  int version = 5;  // 3, 4 or 5
  bool version_510 = false;
  std::string title, subtitle, artist, album, words, music, copyright, tab_author, instructions;
  std::vector<std::string> notice;
  Lyrics lyrics;
  int tempo = 120;
  bool directions = false;  // da capo, segno or coda signs in the file
  std::vector<BarHeader> bars;
  std::vector<Track> tracks;
  std::vector<std::vector<BarVoices>> measures;  // [bar][track]
};

}  // namespace files::gp
