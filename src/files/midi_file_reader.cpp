// The chunk and event reader. Every read checks what is left before it takes
// a byte, so a damaged file ends in a refusal, never a read past the end.
#include "files/midi_file_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace files {

namespace {

// Turns the raw bytes of a MIDI file into a MidiFileContents. ReadMidiFile steps past a wrapper,
// takes the header, then hands the body of each "MTrk" chunk to a fresh ChunkReader, which walks
// the events in order. Notes, programs and the name gather in the reader's own chunk_ and are
// added when the chunk ends well, while tempos and time signatures go straight into the shared
// contents and are sorted after the last chunk. A failure travels up as an empty optional or false
// and ends as Damaged with empty contents.
constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kSysExStart = 0xF0;
constexpr uint8_t kSysExContinue = 0xF7;
constexpr uint8_t kMetaTrackName = 0x03;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaTimeSignature = 0x58;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
// SMPTE time has no quarter notes; a second is read as two quarters.
constexpr uint32_t kSmpteQuartersPerSecond = 2;

// A cursor over a run of bytes that never reads past its end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // at_ stays within the size, so this cannot wrap. Comparing a count with what is left also
  // avoids at_ + count, which a huge length could overflow.
  size_t Left() const { return bytes_.size() - at_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::optional<uint8_t> Byte() {
    if (AtEnd()) return std::nullopt;
    return bytes_[at_++];
  }
  std::optional<uint8_t> Peek() const {
    if (AtEnd()) return std::nullopt;
    return bytes_[at_];
  }
  // Takes count bytes or none: on a short run the cursor stays put. More than four would push the
  // first ones out of the value.
  std::optional<uint32_t> BigEndian(int count) {
    if (Left() < static_cast<size_t>(count)) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes_[at_++];
    return value;
  }
  // A variable-length quantity of at most four bytes.
  std::optional<uint32_t> VariableLength() {
    // Seven bits a byte, high ones first, until a byte with bit 7 clear: 0x81 0x48 gives (1 << 7)
    // | 0x48 = 200.
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::optional<uint8_t> byte = Byte();
      if (!byte) return std::nullopt;
      value = (value << 7) | (*byte & 0x7F);
      if ((*byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  std::optional<std::span<const uint8_t>> Take(size_t count) {
    if (Left() < count) return std::nullopt;
    const std::span<const uint8_t> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }
  // Moves on only when the tag matches, so the caller can still take the same four bytes as
  // something else.
  bool Tag(const char* tag) {
    if (Left() < 4 || std::memcmp(bytes_.data() + at_, tag, 4) != 0) return false;
    at_ += 4;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// The number of data bytes a channel message of this status carries.
int ChannelDataBytes(uint8_t status) {
  // Program change and channel pressure carry one byte. The count matters even for messages that
  // are ignored, since a wrong one would put the next delta time in the middle of a message.
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Reads one chunk and is used once: ticks and running status must start from 0 for each chunk, and
// Read moves chunk_ away.
class ChunkReader {
 public:
  ChunkReader(std::span<const uint8_t> events, MidiFileContents& contents)
      : events_(events), contents_(contents) {}

  // False when the chunk is damaged.
  bool Read() {
    // Running out of bytes exactly between two events ends the chunk well too, so a missing
    // end-of-track event is no damage.
    while (!events_.AtEnd()) {
      const std::optional<uint32_t> delta = events_.VariableLength();
      if (!delta) return false;
      tick_ += *delta;
      const std::optional<uint8_t> first = events_.Byte();
      if (!first) return false;
      bool ended = false;
      if (!Event(*first, ended)) return false;
      if (ended) break;
    }
    contents_.chunks.push_back(std::move(chunk_));
    return true;
  }

 private:
  bool Event(uint8_t first, bool& ended) {
    if (first == kMetaEvent) return Meta(ended);
    if (first == kSysExStart || first == kSysExContinue) {
      const std::optional<uint32_t> length = events_.VariableLength();
      return length && events_.Take(*length);
    }
    if (first >= 0xF0) return false;  // system messages have no place in a file
    if (first & 0x80) {
      // Kept for later events that leave out their status byte; meta and system-exclusive events
      // do not clear it.
      running_status_ = first;
      return Channel(first, std::nullopt);
    }
    if (running_status_ == 0) return false;  // a data byte with no status to run on
    return Channel(running_status_, first);
  }

  // first_data is the byte already consumed under running status. With 0x90 running, the bytes
  // 0x3C 0x40 arrive as first_data 0x3C, and only 0x40 is read here.
  bool Channel(uint8_t status, std::optional<uint8_t> first_data) {
    uint8_t data[2] = {0, 0};
    for (int i = 0; i < ChannelDataBytes(status); ++i) {
      std::optional<uint8_t> byte = i == 0 && first_data ? first_data : events_.Byte();
      if (!byte) return false;
      data[i] = *byte & 0x7F;
    }
    const uint8_t channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x90:
        if (data[1] > 0) chunk_.notes.push_back({tick_, channel, data[0], data[1]});
        break;
      case 0xC0:
        chunk_.programs.push_back({tick_, channel, data[0]});
        break;
      default:
        break;
    }
    return true;
  }

  bool Meta(bool& ended) {
    const std::optional<uint8_t> type = events_.Byte();
    if (!type) return false;
    const std::optional<uint32_t> length = events_.VariableLength();
    if (!length) return false;
    // The whole payload is taken before the type is looked at, so an unknown type or an overlong
    // payload still leaves the cursor at the next delta time.
    const std::optional<std::span<const uint8_t>> data = events_.Take(*length);
    if (!data) return false;
    switch (*type) {
      case kMetaTrackName:
        // The flag, not an empty name, marks the first event, so an empty first name still keeps
        // later ones out.
        if (!named_) chunk_.name.assign(data->begin(), data->end());
        named_ = true;
        break;
      case kMetaTempo:
        if (data->size() >= 3) {
          contents_.tempos.push_back(
              {tick_, (uint32_t{(*data)[0]} << 16) | (uint32_t{(*data)[1]} << 8) | (*data)[2]});
        }
        break;
      case kMetaTimeSignature:
        if (data->size() >= 2) contents_.time_signatures.push_back({tick_, (*data)[0], (*data)[1]});
        break;
      case kMetaEndOfTrack:
        ended = true;
        break;
      default:
        break;
    }
    return true;
  }

  ByteReader events_;
  MidiFileContents& contents_;
  MidiTrackChunk chunk_;
  uint64_t tick_ = 0;
  uint8_t running_status_ = 0;
  bool named_ = false;
};

// The bytes of the MIDI file, past a RIFF "RMID" wrapper when there is one.
std::span<const uint8_t> MidiBytes(std::span<const uint8_t> bytes) {
  // "RIFF", a size and "RMID" make 12 bytes, "data" and its size 8 more, so the MIDI bytes begin
  // at offset 20.
  constexpr size_t kRiffHeader = 12;
  constexpr size_t kRiffChunkHeader = 8;
  if (bytes.size() >= kRiffHeader + kRiffChunkHeader && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
      std::memcmp(bytes.data() + 8, "RMID", 4) == 0 &&
      std::memcmp(bytes.data() + kRiffHeader, "data", 4) == 0) {
    return bytes.subspan(kRiffHeader + kRiffChunkHeader);
  }
  return bytes;
}

uint32_t TicksPerQuarter(uint32_t division) {
  if ((division & 0x8000) == 0) return division;
  // SMPTE: the high byte is minus the frames per second, the low byte the ticks per frame.
  const uint32_t frames_per_second = 256 - (division >> 8);
  // A division of 0xE728 means 256 - 0xE7 = 25 frames of 0x28 = 40 ticks, 1000 ticks a second, so
  // 500 to the quarter.
  return frames_per_second * (division & 0xFF) / kSmpteQuartersPerSecond;
}

MidiRead Damaged() {
  return {MidiReadStatus::Damaged, {}};
}

}  // namespace

bool LooksLikeMidi(std::span<const uint8_t> bytes) {
  const std::span<const uint8_t> midi = MidiBytes(bytes);
  return midi.size() >= 4 && std::memcmp(midi.data(), "MThd", 4) == 0;
}

MidiRead ReadMidiFile(std::span<const uint8_t> bytes) {
  if (!LooksLikeMidi(bytes)) return {MidiReadStatus::NotMidi, {}};
  ByteReader file(MidiBytes(bytes));
  file.Tag("MThd");
  const std::optional<uint32_t> header_length = file.BigEndian(4);
  // The three two-byte fields below are dereferenced without a check, which holds because six
  // bytes are known to be there.
  if (!header_length || *header_length < 6 || file.Left() < *header_length) return Damaged();
  MidiRead read{MidiReadStatus::Read, {}};
  MidiFileContents& contents = read.contents;
  contents.format = static_cast<int>(*file.BigEndian(2));
  const uint32_t track_count = *file.BigEndian(2);
  contents.ticks_per_quarter = TicksPerQuarter(*file.BigEndian(2));
  file.Take(*header_length - 6);
  if (track_count == 0 || contents.ticks_per_quarter == 0) return Damaged();

  for (uint32_t found = 0; found < track_count;) {
    const bool track = file.Tag("MTrk");
    if (!track && !file.Take(4)) return Damaged();  // cut short before all chunks
    const std::optional<uint32_t> length = file.BigEndian(4);
    if (!length) return Damaged();
    const std::optional<std::span<const uint8_t>> body = file.Take(*length);
    if (!body) return Damaged();
    // Other chunks do not count towards track_count. The loop still ends, since each round uses up
    // at least eight bytes or returns.
    if (!track) continue;
    if (!ChunkReader(*body, contents).Read()) return Damaged();
    ++found;
  }
  const auto by_tick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
  // Each chunk counts its ticks from 0, so the joined lists can step back in time; the import
  // stops at the first entry past the last column and relies on this order.
  std::stable_sort(contents.tempos.begin(), contents.tempos.end(), by_tick);
  std::stable_sort(contents.time_signatures.begin(), contents.time_signatures.end(), by_tick);
  return read;
}

}  // namespace files
