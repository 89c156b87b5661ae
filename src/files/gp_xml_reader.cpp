// The score's parts: Score (the texts), MasterTrack (the tempo changes),
// Tracks, MasterBars (time signatures, repeats, endings, sections; one bar
// per track), then Bars, Voices, Beats, Notes and Rhythms found by id.
#include "files/gp_xml_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "files/gp_xml_beats.h"
#include "files/gp_xml_index.h"
#include "files/gp_xml_text.h"

namespace files::gp {
namespace {

constexpr int kPercussionChannel = 9;  // counted from 0
constexpr int kVolumeParameter = 12;   // in a track's channel strip, 0..1
constexpr int kFileVolumeSteps = 16;   // the song's volume: 0..16
constexpr int kMostEndings = 32;

// The number that is the index-th word of text.
std::optional<double> Word(std::string_view text, int index) {
  size_t at = 0;
  for (int i = 0;; ++i) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos) return std::nullopt;
    // After the last word find_first_of gives npos, which min turns into the end of the text.
    const size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
    if (i == index) {
      double value = 0;
      const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, value);
      // The word must be a number to its last character, so "0.5x" is refused; "inf" and "nan",
      // which from_chars accepts, are refused too.
      if (error != std::errc() || stop != text.data() + end || !std::isfinite(value)) {
        return std::nullopt;
      }
      return value;
    }
    at = end;
  }
}

std::string Text(pugi::xml_node node, const char* name) {
  return Utf8ToWindows1252(ChildText(node, name));
}

bool Contains(std::string_view text, std::string_view part) {
  // tolower is undefined for negative values, which a plain char above 0x7F may be, hence the cast
  // to unsigned char.
  auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

void ReadTexts(pugi::xml_node score, Song& song) {
  song.title = Text(score, "Title");
  song.subtitle = Text(score, "SubTitle");
  song.artist = Text(score, "Artist");
  song.album = Text(score, "Album");
  song.words = Text(score, "Words");
  song.music = Text(score, "Music");
  const std::string both = Text(score, "WordsAndMusic");
  // The joint credit only fills a field left empty, so a separate Words or Music wins.
  if (!both.empty() && song.words.empty()) song.words = both;
  if (!both.empty() && song.music.empty()) song.music = both;
  song.copyright = Text(score, "Copyright");
  song.tab_author = Text(score, "Tabber");
  song.instructions = Text(score, "Instructions");
  const std::string notices = Text(score, "Notices");
  size_t at = 0;
  while (at < notices.size()) {
    // Each break character ends a line and empty pieces are dropped, so "a\r\n\r\nb" gives just
    // "a" and "b".
    const size_t end = std::min(notices.find_first_of("\r\n", at), notices.size());
    if (end > at) song.notice.push_back(notices.substr(at, end - at));
    at = end + 1;
  }
}

pugi::xml_node Property(pugi::xml_node properties, const char* name) {
  return properties.find_child_by_attribute("Property", "name", name);
}

// Version 6 keeps the tuning and capo in the track's properties, 7 and 8 in
// those of its first staff.
pugi::xml_node StringProperties(pugi::xml_node track) {
  const pugi::xml_node staff = track.child("Staves").child("Staff").child("Properties");
  return staff ? staff : track.child("Properties");
}

void ReadSound(pugi::xml_node node, Track& track) {
  const pugi::xml_node midi = node.child("GeneralMidi");
  const pugi::xml_node connection = node.child("MidiConnection");
  const pugi::xml_node channels = connection ? connection : midi;
  // The score's port and channel count from 0, the song's from 1: channel 9 is stored as 10.
  // ReadTrack takes the 1 off again for its percussion test.
  track.port = std::clamp(channels.child("Port").text().as_int(0), 0, 255) + 1;
  track.channel = std::clamp(channels.child("PrimaryChannel").text().as_int(0), 0, 15) + 1;
  const pugi::xml_node sound = node.child("Sounds").child("Sound").child("MIDI");
  const pugi::xml_node program = sound ? sound.child("Program") : midi.child("Program");
  track.program = std::clamp(program.text().as_int(track.program - 1), 0, 127);
  const std::string_view parameters = ChildText(node.child("ChannelStrip"), "Parameters");
  // The parameters are one list of words; the one at index 12 is scaled to the song's steps, so
  // 0.75 becomes 12. A missing or malformed word leaves the volume the track already has.
  if (const std::optional<double> volume = Word(parameters, kVolumeParameter)) {
    track.volume = static_cast<int>(std::lround(std::clamp(*volume, 0.0, 1.0) * kFileVolumeSteps));
  }
}

// Fails only on a malformed pitch list. A track without a tuning is accepted with 0 strings and
// counts as drums below.
bool ReadTrack(pugi::xml_node node, Track& track) {
  track.name = Text(node, "Name");
  const pugi::xml_node properties = StringProperties(node);
  const IdList pitches = ParseIds(ChildText(Property(properties, "Tuning"), "Pitches"));
  if (!pitches.ok) return false;
  // The score lists the strings from the lowest; the song from the highest.
  track.strings = static_cast<int>(pitches.ids.size());
  // With the pitches 40 45 50 55 59 64, tuning[0] becomes 64 and tuning[5] becomes 40. The second
  // bound keeps a longer list from writing past the end of tuning.
  for (size_t i = 0; i < pitches.ids.size() && i < track.tuning.size(); ++i) {
    track.tuning[i] =
        static_cast<int>(std::clamp<int64_t>(pitches.ids[pitches.ids.size() - 1 - i], 0, 127));
  }
  track.capo = std::clamp(Property(properties, "CapoFret").child("Fret").text().as_int(0), 0, 99);
  // Has to come before the drum test, which reads the channel set here.
  ReadSound(node, track);
  const std::string_view kind = ChildText(node.child("InstrumentSet"), "Type");
  const std::string_view kind_name = ChildText(node.child("InstrumentSet"), "Name");
  const std::string_view instrument = node.child("Instrument").attribute("ref").value();
  // One sign is enough: the percussion channel, "drum" in the set's type or the instrument's
  // reference, or no strings.
  track.drums = track.channel - 1 == kPercussionChannel || Contains(kind, "drum") ||
                Contains(instrument, "drum") || track.strings == 0;
  track.twelve_string =
      Contains(kind, "12") || Contains(kind_name, "12") || Contains(instrument, "12");
  track.banjo = Contains(kind, "banjo") || Contains(instrument, "banjo");
  return true;
}

// The song holds the lyrics of a single track, so the first track with a non-empty line wins,
// numbered from 1. What a track with only empty lines left behind is reset before the next one is
// tried.
void ReadLyrics(pugi::xml_node tracks, Song& song) {
  int number = 0;
  for (pugi::xml_node track : tracks.children("Track")) {
    ++number;
    size_t line = 0;
    for (pugi::xml_node node : track.child("Lyrics").children("Line")) {
      // Lines beyond the song's fixed number of lyric lines are dropped.
      if (line >= song.lyrics.lines.size()) break;
      song.lyrics.lines[line] = Text(node, "Text");
      song.lyrics.start_bar[line] =
          std::clamp(node.child("Offset").text().as_int(0), 0, 1 << 20) + 1;
      ++line;
    }
    const bool any = std::any_of(song.lyrics.lines.begin(), song.lyrics.lines.end(),
                                 [](const std::string& text) { return !text.empty(); });
    if (any) {
      song.lyrics.track = number;
      return;
    }
    song.lyrics = Lyrics{};
  }
}

BarHeader ReadBarHeader(pugi::xml_node master, Song& song) {
  BarHeader bar;
  const std::string_view time = ChildText(master, "Time");
  const size_t slash = time.find('/');
  // Both halves go through ParseIds as one list: "6/8" becomes "6 8" and must give exactly two
  // numbers from 1 to 64. Otherwise the header keeps its default time signature. The lower bound
  // also keeps a zero denominator out of the division in PlaceTempo.
  if (slash != std::string_view::npos) {
    const IdList parts =
        ParseIds(std::string(time.substr(0, slash)) + " " + std::string(time.substr(slash + 1)));
    if (parts.ok && parts.ids.size() == 2 && parts.ids[0] > 0 && parts.ids[0] <= 64 &&
        parts.ids[1] > 0 && parts.ids[1] <= 64) {
      bar.numerator = static_cast<int>(parts.ids[0]);
      bar.denominator = static_cast<int>(parts.ids[1]);
    }
  }
  const pugi::xml_node repeat = master.child("Repeat");
  bar.repeat_start = repeat.attribute("start").as_bool();
  // An end without a count means two passes, stored as one repeat.
  if (repeat.attribute("end").as_bool()) {
    // The score counts the passes; the song the repeats after the first.
    bar.repeat_times = std::clamp(repeat.attribute("count").as_int(2), 2, 1 << 16) - 1;
  }
  // Ending n sets bit n - 1, so "1 3" gives 5. Numbers outside 1 to 32 have no bit in the mask and
  // are passed over. A malformed list is no damage here: the numbers before the bad word still
  // count.
  for (const int64_t ending : ParseIds(ChildText(master, "AlternateEndings")).ids) {
    if (ending >= 1 && ending <= kMostEndings) bar.alternates |= 1u << (ending - 1);
  }
  const pugi::xml_node section = master.child("Section");
  bar.marker = Text(section, "Text");
  if (bar.marker.empty()) bar.marker = Text(section, "Letter");
  if (master.child("Directions")) song.directions = true;
  return bar;
}

// The bar of one track: its first two voices (voices 3 and 4 of the score
// are left out).
bool ReadTrackBar(const GpifIndex& index, GpifBeatReader& beats, int64_t bar_id, int strings,
                  BarVoices& voices) {
  // A negative id means the track has no bar here, which leaves its voices untouched. An id the
  // index does not hold is damage instead.
  if (bar_id < 0) return true;
  const pugi::xml_node bar = index.Bar(bar_id);
  if (!bar) return false;
  const IdList ids = ParseIds(ChildText(bar, "Voices"));
  if (!ids.ok) return false;
  // A negative voice id still takes up its place, so "-1 5" leaves the first voice empty and reads
  // voice 5 into the second.
  for (size_t v = 0; v < ids.ids.size() && v < voices.voices.size(); ++v) {
    if (ids.ids[v] >= 0 && !beats.ReadVoice(ids.ids[v], strings, voices.voices[v])) return false;
  }
  return true;
}

// What a voice expands to.
struct VoiceSize {
  int64_t beats = 0;
  int64_t notes = 0;
};

// Counts what a voice expands to and remembers it by id, so a voice named by thousands of bars has
// its lists parsed once.
class PromisedSize {
 public:
  explicit PromisedSize(const GpifIndex& index) : index_(index) {}

  // The beats and notes the voice names (nothing for a damaged one, which
  // the reading refuses).
  VoiceSize Voice(int64_t id) {
    const auto known = voices_.find(id);
    if (known != voices_.end()) return known->second;
    VoiceSize size;
    // A beat id without a beat still counts as a beat, with no notes, because the null node's text
    // is empty.
    for (const int64_t beat : ParseIds(ChildText(index_.Voice(id), "Beats")).ids) {
      ++size.beats;
      size.notes +=
          static_cast<int64_t>(ParseIds(ChildText(index_.Beat(beat), "Notes")).ids.size());
    }
    voices_.emplace(id, size);
    return size;
  }

 private:
  const GpifIndex& index_;
  std::unordered_map<int64_t, VoiceSize> voices_;
};

// Whether the song the master bars promise fits the budget, found before
// anything is read: a few bytes can name the same voices again and again.
bool WithinBudget(pugi::xml_node root, const GpifIndex& index, size_t tracks,
                  const GpifBudget& budget) {
  PromisedSize promised(index);
  VoiceSize total;
  int64_t slots = 0;
  for (pugi::xml_node master : root.child("MasterBars").children("MasterBar")) {
    // A master bar costs a slot per track even when it lists fewer bars, since ReadMasterBars
    // makes voices for every track. With 4 tracks, ReadGpif has already spent 4 of the 262,144
    // slots, which leaves room for 65,535 master bars. Without tracks a bar still costs 1, so
    // headers alone are bounded too.
    slots += static_cast<int64_t>(std::max<size_t>(tracks, 1));
    if (slots > budget.bar_slots) return false;
    const IdList bars = ParseIds(ChildText(master, "Bars"));
    for (size_t t = 0; t < tracks && t < bars.ids.size(); ++t) {
      const IdList voices = ParseIds(ChildText(index.Bar(bars.ids[t]), "Voices"));
      // The 2 has to match the number of voices ReadTrackBar reads; a smaller one would let
      // uncounted beats through.
      for (size_t v = 0; v < voices.ids.size() && v < 2; ++v) {
        if (voices.ids[v] < 0) continue;
        const VoiceSize size = promised.Voice(voices.ids[v]);
        total.beats += size.beats;
        total.notes += size.notes;
        // Tested after each voice, so the count stops at the first one that goes over.
        if (total.beats > budget.beats || total.notes > budget.notes) return false;
      }
    }
  }
  return true;
}

bool ReadMasterBars(pugi::xml_node root, const GpifIndex& index, GpifBudget& budget, Song& song) {
  // The tracks must be read by now: their number sets the width of each measure, and their string
  // counts go to the beat reader.
  const size_t tracks = song.tracks.size();
  if (!WithinBudget(root, index, tracks, budget)) return false;
  GpifBeatReader beats(index, budget);
  for (pugi::xml_node master : root.child("MasterBars").children("MasterBar")) {
    budget.bar_slots -= static_cast<int64_t>(std::max<size_t>(tracks, 1));
    if (budget.bar_slots < 0) return false;
    // Each pass adds one header and one measure, so the same index in bars and measures means the
    // same bar. PlaceTempo relies on this.
    song.bars.push_back(ReadBarHeader(master, song));
    const IdList ids = ParseIds(ChildText(master, "Bars"));
    if (!ids.ok) return false;
    std::vector<BarVoices>& measure = song.measures.emplace_back(tracks);
    // Tracks without a listed bar keep empty voices, and ids beyond the last track are ignored.
    for (size_t t = 0; t < tracks && t < ids.ids.size(); ++t) {
      if (!ReadTrackBar(index, beats, ids.ids[t], song.tracks[t].strings, measure[t])) {
        return false;
      }
    }
  }
  return true;
}

// A tempo change goes to the first beat of each track's first voice that
// starts at or after it, as a mix-table change (the mapping keeps one).
void PlaceTempo(Song& song, size_t bar, double position, int tempo) {
  const BarHeader& header = song.bars[bar];
  // The length of the bar in ticks, in floating point so that the division drops nothing: 6/8
  // gives 4 * 6 / 8 = 3 quarters, and position 0.5 then lies 1.5 quarters in.
  const double bar_ticks =
      static_cast<double>(kTicksPerQuarter) * 4 * header.numerator / header.denominator;
  const double at = std::clamp(position, 0.0, 1.0) * bar_ticks;
  for (BarVoices& voices : song.measures[bar]) {
    std::vector<Beat>& beats = voices.voices[0];
    int64_t onset = 0;
    for (size_t b = 0; b < beats.size(); ++b) {
      // Half a tick of slack absorbs rounding in the position: a target of 960.4 still takes the
      // beat at 960, one of 960.6 the next. The last beat takes a change that lies after every
      // onset, which would otherwise be lost; an empty voice gets none.
      if (static_cast<double>(onset) + 0.5 >= at || b + 1 == beats.size()) {
        beats[b].mix.tempo = tempo;
        break;
      }
      onset += beats[b].ticks;
    }
  }
}

void ReadTempos(pugi::xml_node master_track, Song& song) {
  bool first = true;
  for (pugi::xml_node automation : master_track.child("Automations").children("Automation")) {
    if (std::string_view(ChildText(automation, "Type")) != "Tempo") continue;
    // "120 2": the tempo, then the beat it counts (kept as quarter notes).
    const double tempo_value = Word(ChildText(automation, "Value"), 0).value_or(120);
    // A value that does not start with a number has become 120. The clamp comes before the
    // rounding, so lround gets a number that fits; 92.5 becomes 93.
    const int tempo = static_cast<int>(std::lround(std::clamp(tempo_value, 0.0, 1000.0)));
    const int64_t bar = automation.child("Bar").text().as_llong(0);
    const double position = automation.child("Position").text().as_double(0);
    // Only the first tempo entry in document order can set the song's own tempo, and only from the
    // start of bar 0. A later entry at the same place goes onto the first beats instead, and one
    // for a bar the song does not have is dropped.
    if (first && bar == 0 && position <= 0) {
      song.tempo = tempo;
    } else if (bar >= 0 && static_cast<size_t>(bar) < song.bars.size()) {
      PlaceTempo(song, static_cast<size_t>(bar), position, tempo);
    }
    // Cleared even when the first entry lay elsewhere, so a later one cannot become the song's
    // tempo.
    first = false;
  }
}

}  // namespace

ReadResult ReadGpif(std::vector<uint8_t>& xml, int version) {
  // Starts out as damaged, so each early return reports that; the song may be partly filled by
  // then. Only the last step sets kRead.
  ReadResult result{ReadStatus::kDamaged, {}};
  pugi::xml_document document;
  // The nodes point into xml, so the buffer must stay unchanged while the document and the index
  // are in use.
  if (!document.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default,
                                    pugi::encoding_utf8)) {
    return result;
  }
  const pugi::xml_node root = document.child("GPIF");
  if (!root) return result;
  Song& song = result.song;
  song.version = version;
  ReadTexts(root.child("Score"), song);
  const pugi::xml_node tracks = root.child("Tracks");
  GpifBudget budget;
  for (pugi::xml_node node : tracks.children("Track")) {
    // Taken before the track is made, so a score of nothing but tracks is bounded as well.
    if (--budget.bar_slots < 0) return result;
    if (!ReadTrack(node, song.tracks.emplace_back())) return result;
  }
  const GpifIndex index(root);
  if (!ReadMasterBars(root, index, budget, song)) return result;
  // Has to follow ReadMasterBars, because PlaceTempo writes into the finished beats and a bar
  // number is checked against song.bars.
  ReadTempos(root.child("MasterTrack"), song);
  ReadLyrics(tracks, song);
  result.status = ReadStatus::kRead;
  return result;
}

}  // namespace files::gp
