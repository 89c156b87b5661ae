// The parts of a Guitar Pro 3-5 file before and around the beats: version,
// song texts, lyrics, page setup, tempo, the MIDI channels, bar headers and
// tracks, then every bar of every track.
#include "files/gp_reader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "files/gp_beat_reader.h"
#include "files/gp_stream.h"

namespace files::gp {
namespace {

// Turns the bytes of a version 3, 4 or 5 file into a Song by walking one ByteStream from front to
// back. ReadGuitarPro matches the version text, then SongReader::Run reads the sections in file
// order; a field read too wide or left out shifts everything after it. Channels must come before
// tracks, which look up their program and volume there, and bars and tracks before measures, which
// are sized by both. A read past the end only marks the stream, and ReadGuitarPro turns that mark
// into a damaged result.
constexpr size_t kVersionField = 30;
constexpr int kChannels = 64;

struct KnownVersion {
  std::string_view text;
  int version;
  bool v510;
};

constexpr std::array<KnownVersion, 6> kVersions = {{
    {"FICHIER GUITAR PRO v3.00", 3, false},
    {"FICHIER GUITAR PRO v4.00", 4, false},
    {"FICHIER GUITAR PRO v4.06", 4, false},
    {"FICHIER GUITAR PRO L4.06", 4, false},
    {"FICHIER GUITAR PRO v5.00", 5, false},
    {"FICHIER GUITAR PRO v5.10", 5, true},
}};

// Compares the whole text, cut to its length byte, with the table. Fewer than 31 bytes (length
// byte and field) count as no Guitar Pro file, not as a damaged one. The pointer leads into the
// constant table and stays valid.
const KnownVersion* VersionOf(std::span<const uint8_t> bytes) {
  ByteStream in(bytes);
  const std::string text = in.ByteSizeString(kVersionField);
  if (in.Truncated()) return nullptr;
  for (const KnownVersion& known : kVersions) {
    if (text == known.text) return &known;
  }
  return nullptr;
}

struct Channel {
  int program = 25;
  int volume = 13;
};

class SongReader {
 public:
  SongReader(ByteStream& in, Song& song) : in_(in), song_(song) {}

  void Run() {
    ReadInfo();
    if (song_.version < 5) in_.Bool();  // triplet feel
    if (song_.version >= 4) ReadLyrics();
    if (song_.version_510) in_.Skip(4 + 4 + 11);  // master volume and equaliser
    if (song_.version >= 5) ReadPageSetup();
    song_.tempo = in_.Int();
    if (song_.version_510) in_.Bool();     // tempo hidden
    in_.Skip(song_.version >= 4 ? 5 : 4);  // key and octave
    ReadChannels();
    if (song_.version >= 5) {
      ReadDirections();
      in_.Int();  // master reverb
    }
    const int32_t bars = in_.Int();
    const int32_t tracks = in_.Int();
    // Each bar header takes at least one byte and each track at least 40, so an inflated count is
    // refused before the reserves below. Holds marks the stream short, which makes this early
    // return end as damaged.
    if (!in_.Holds(bars, 1) || !in_.Holds(tracks, 40)) return;
    ReadBarHeaders(bars);
    ReadTracks(tracks);
    ReadMeasures();
  }

 private:
  void ReadInfo() {
    song_.title = in_.IntByteSizeString();
    song_.subtitle = in_.IntByteSizeString();
    song_.artist = in_.IntByteSizeString();
    song_.album = in_.IntByteSizeString();
    song_.words = in_.IntByteSizeString();
    if (song_.version >= 5) song_.music = in_.IntByteSizeString();
    song_.copyright = in_.IntByteSizeString();
    song_.tab_author = in_.IntByteSizeString();
    song_.instructions = in_.IntByteSizeString();
    const int32_t lines = in_.Int();
    // Each line has at least its four-byte size.
    if (!in_.Holds(lines, 4)) return;
    for (int32_t i = 0; i < lines && !in_.Truncated(); ++i) {
      song_.notice.push_back(in_.IntByteSizeString());
    }
  }

  void ReadLyrics() {
    song_.lyrics.track = in_.Int();
    for (size_t i = 0; i < 5; ++i) {
      song_.lyrics.start_bar[i] = in_.Int();
      song_.lyrics.lines[i] = in_.IntSizeString();
    }
  }

  void ReadPageSetup() {
    in_.Skip(8 + 16 + 4 + 2);  // page size, margins, score size, header flags
    for (int i = 0; i < 10; ++i) in_.IntByteSizeString();  // header and footer texts
    in_.IntByteSizeString();                               // tempo name
  }

  // Fills all 64 entries, 12 bytes each, in file order; ReadTracks relies on that order for its
  // index.
  void ReadChannels() {
    for (Channel& channel : channels_) {
      channel.program = in_.Int();
      channel.volume = in_.SignedByte();
      in_.Skip(5 + 2);  // balance, chorus, reverb, phaser, tremolo, padding
    }
  }

  void ReadDirections() {
    for (int i = 0; i < 19; ++i) {
      // -1 stands for a sign that is not set. The loop goes on after a hit because all 19 values
      // must be consumed.
      if (in_.Int16() != -1) song_.directions = true;
    }
  }

  // Versions 3 and 4 store the highest ending of the bar; the bar takes the
  // endings up to it that no bar since the repeat start has taken.
  uint32_t EarlierAlternateMask(int number) const {
    uint32_t taken = 0;
    // The current bar is not in the list yet, so the walk starts at the bar before it and includes
    // the one that opens the repeat.
    for (int i = static_cast<int>(song_.bars.size()) - 1; i >= 0; --i) {
      const BarHeader& bar = song_.bars[static_cast<size_t>(i)];
      if (bar.repeat_start) break;
      taken |= bar.alternates;
    }
    // A first ending stored as 1 gives mask 1; a later 3 gives 7 without bit 0, so 6: passes 2 and
    // 3. Shifting a 32-bit value by 32 is undefined, hence the separate case.
    const uint32_t upto = number >= 32 ? 0xFFFFFFFFu : (1u << number) - 1;
    return upto & ~taken;
  }

  void ReadBarHeaders(int32_t count) {
    song_.bars.reserve(static_cast<size_t>(count));
    // A header stores its time signature only where it changes; the rest inherit it from the bar
    // before, the first from the 4/4 defaults.
    BarHeader previous;
    for (int32_t i = 0; i < count && !in_.Truncated(); ++i) {
      if (song_.version >= 5 && i > 0) in_.Byte();
      BarHeader bar;
      bar.numerator = previous.numerator;
      bar.denominator = previous.denominator;
      const uint8_t flags = in_.Byte();
      if (flags & 0x01) bar.numerator = in_.SignedByte();
      if (flags & 0x02) bar.denominator = in_.SignedByte();
      bar.repeat_start = flags & 0x04;
      if (flags & 0x08) {
        const int stored = in_.SignedByte();
        // Version 5 counts the passes, the older ones the repeats: a stored 2 in version 5 becomes
        // 1. The floor of 1 keeps the repeat end, since 0 means there is none.
        bar.repeat_times = song_.version >= 5 ? stored - 1 : stored;
        if (bar.repeat_times < 1) bar.repeat_times = 1;
      }
      // The older versions hold this byte before the marker, version 5 after the key, so the two
      // reads cannot be merged.
      if (song_.version < 5 && (flags & 0x10)) bar.alternates = EarlierAlternateMask(in_.Byte());
      if (flags & 0x20) {
        bar.marker = in_.IntByteSizeString();
        in_.Skip(4);  // colour
      }
      if (flags & 0x40) in_.Skip(2);  // key
      if (song_.version >= 5) {
        // Here the byte is already the mask and needs no conversion.
        if (flags & 0x10) bar.alternates = in_.Byte();
        if (flags & 0x03) in_.Skip(4);  // beam groups
        // Without alternate endings a byte still has to be consumed here.
        if (!(flags & 0x10)) in_.Byte();
        in_.Byte();  // triplet feel
      }
      previous = bar;
      song_.bars.push_back(std::move(bar));
    }
  }

  void ReadTracks(int32_t count) {
    song_.tracks.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && !in_.Truncated(); ++i) {
      // Version 5.10 has this byte before the first track only, 5.00 before each track.
      if (song_.version >= 5 && (i == 0 || !song_.version_510)) in_.Byte();
      Track& track = song_.tracks.emplace_back();
      const uint8_t flags = in_.Byte();
      track.drums = flags & 0x01;
      track.twelve_string = flags & 0x02;
      track.banjo = flags & 0x04;
      track.name = in_.ByteSizeString(40);
      track.strings = in_.Int();
      // MIDI notes; anything beyond them is damage that must not overflow later sums.
      for (size_t s = 0; s < 7; ++s) track.tuning[s] = std::clamp(in_.Int(), 0, 127);
      track.port = in_.Int();
      track.channel = in_.Int();
      in_.Int();  // effect channel
      in_.Int();  // frets
      track.capo = in_.Int();
      in_.Skip(4);  // colour
      if (song_.version >= 5) {
        in_.Skip(song_.version_510 ? 49 : 44);  // display, bank and sound engine settings
        if (song_.version_510) {
          in_.IntByteSizeString();
          in_.IntByteSizeString();
        }
      }
      // Ports hold 16 channels each: port 2, channel 10 gives index 25. The 64-bit sum keeps odd
      // port values from overflowing, and an index outside the table leaves the track's default
      // program and volume.
      const int64_t index = (static_cast<int64_t>(track.port) - 1) * 16 + track.channel - 1;
      if (index >= 0 && index < kChannels) {
        track.program = channels_[static_cast<size_t>(index)].program;
        track.volume = channels_[static_cast<size_t>(index)].volume;
      }
      // Channel 10 is the percussion channel of General MIDI, so it counts as drums even when the
      // flag is not set.
      if (track.channel == 10) track.drums = true;
    }
    if (song_.version >= 5) in_.Skip(song_.version_510 ? 1 : 2);
  }

  void ReadMeasures() {
    const size_t tracks = song_.tracks.size();
    const size_t voices = song_.version >= 5 ? 2 : 1;
    // Asks for at least 4 bytes per voice before the grid is allocated: 10 bars of 2 tracks in
    // version 5 need 160 bytes left.
    if (!in_.Holds(static_cast<int64_t>(song_.bars.size()) * static_cast<int64_t>(tracks),
                   4 * voices)) {
      return;
    }
    BeatReader beats(in_, song_);
    song_.measures.resize(song_.bars.size());
    for (std::vector<BarVoices>& bar : song_.measures) {
      bar.resize(tracks);
      // The file goes bar by bar and, inside a bar, track by track with the voices together; the
      // loops must nest this way.
      for (size_t t = 0; t < tracks; ++t) {
        const int strings = song_.tracks[t].strings;
        for (size_t v = 0; v < voices; ++v) beats.ReadVoice(bar[t].voices[v], strings);
        if (song_.version >= 5) in_.Byte();  // line break
        if (in_.Truncated()) return;
      }
    }
  }

  ByteStream& in_;
  Song& song_;
  std::array<Channel, kChannels> channels_{};
};

}  // namespace

bool LooksLikeGuitarPro(std::span<const uint8_t> bytes) {
  return VersionOf(bytes) != nullptr;
}

ReadResult ReadGuitarPro(std::span<const uint8_t> bytes) {
  ReadResult result;
  const KnownVersion* version = VersionOf(bytes);
  if (version == nullptr) return result;
  ByteStream in(bytes);
  // VersionOf used a stream of its own, so the version field is read again to move this one past
  // it.
  in.ByteSizeString(kVersionField);
  result.song.version = version->version;
  result.song.version_510 = version->v510;
  SongReader(in, result.song).Run();
  if (in.Truncated()) {
    result.status = ReadStatus::kDamaged;
    // Drops what was read so far; callers get a filled song only with kRead.
    result.song = Song{};
    return result;
  }
  result.status = ReadStatus::kRead;
  return result;
}

}  // namespace files::gp
