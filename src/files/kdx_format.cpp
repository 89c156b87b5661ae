// Writing and reading the document file's bytes. The decoder checks every
// length against what is left before it copies, so a damaged file is refused
// before anything of it reaches the editor.
#include "files/kdx_format.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/block_storage.h"

namespace {

// Turns a document into the bytes of a file and such bytes back into a LoadedSong. Encoding
// derives the version code from the content, lays header, per-track arrays and texts into one
// vector, then lets a sink append the packed blocks. Decoding walks the same layout in the same
// order through one source, so a field moved or added on one side has to move on the other too. A
// refusal builds a fresh result, which drops a half-read song, and values are clamped only after
// the layout has been accepted.
constexpr uint8_t kMagic[3] = {'K', 'D', 'X'};
// Cells are stored as their raw memory, so the layout of TTabCell is itself part of the file
// format: changing its size or member order changes what existing files mean.
constexpr size_t kTrackBytes = sizeof(TrackCells);
constexpr uint8_t kInstrumentNoRingBit = 0x80;
constexpr uint8_t kMinTempo = 30;
constexpr uint8_t kMaxTempo = 250;
constexpr uint8_t kMaxMidiValue = 127;
constexpr size_t kCapoOffset = 12;  // header bytes 12..15, track 1 first

bool TrackUsesNonRingingNotes(const TabDocument& doc, int t) {
  if (!doc.LetRing[t]) return true;
  for (int c = 1; c <= ColumnLimit; ++c) {
    const TTabCell& cell = doc.CellAt(t, c);
    // Bit 7 of an instrument change is the no-ring flag beside the program number: 0x9B is program
    // 27 without ringing.
    if (cell.TrackEffect == 'I' && (cell.TrackEffectValue & kInstrumentNoRingBit)) return true;
  }
  return false;
}

// Index 0 of the flags is unused and skipped. The byte has to equal cfStaffBreak exactly; it is
// not tested as a bit.
bool HasStaffBreak(const TabDocument& doc) {
  return std::find(doc.ColumnFlags.begin() + 1, doc.ColumnFlags.end(), cfStaffBreak) !=
         doc.ColumnFlags.end();
}

// The length goes into one byte, so max_length may be at most 255. A longer text is cut: 70
// characters under a limit of 63 give the byte 63 and the first 63 characters.
void AppendText(std::vector<uint8_t>& out, const std::string& text, size_t max_length) {
  const size_t length = std::min(text.size(), max_length);
  out.push_back(static_cast<uint8_t>(length));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// The packed size of n bytes in which no two neighbours are equal.
constexpr size_t WorstPackedSize(size_t n) {
  // Two bytes per pair, plus two for each chunk, with the chunks rounded up: kMaxPairsPerChunk + 1
  // bytes need two chunks and so four extra bytes.
  return 2 * n + 2 * ((n + kMaxPairsPerChunk - 1) / kMaxPairsPerChunk);
}

// An upper bound of a file's size, so that encoding never grows its buffer.
constexpr size_t MaxEncodedSize(int tracks) {
  // The 3 counts the length bytes of the three texts.
  return kKdxHeaderBytes + kKdxSettingsBytesPerTrack * tracks + 3 + 2 * kKdxMaxTitleLength +
         kKdxMaxCommentsLength + WorstPackedSize(ColumnLimit) +
         tracks * WorstPackedSize(kTrackBytes);
}

}  // namespace

// The newest feature is tested first, since one code has to cover the whole file: a song with both
// a staff break and non-ringing notes gets 103.
uint8_t ChooseVersionCode(const TabDocument& doc) {
  for (int t = 1; t <= doc.TrackCount; ++t) {
    if (TrackUsesNonRingingNotes(doc, t)) return kKdxVersion12;
  }
  return HasStaffBreak(doc) ? kKdxVersion111 : kKdxVersion10;
}

std::array<uint8_t, 5> VersionTextField(uint8_t code, bool has_staff_break) {
  // The texts are laid one after the other into the same field, as the
  // writer decides on each newer feature in turn.
  std::array<uint8_t, 5> field = {3, '1', '.', '0', 0};
  if (code == kKdxVersion111 || (code == kKdxVersion12 && has_staff_break)) {
    field = {4, '1', '.', '1', '1'};
  }
  // Code 103 with a staff break goes from {4, '1', '.', '1', '1'} to {3, '1', '.', '2', '1'}. The
  // length 3 makes the text read "1.2" whatever the last byte holds.
  if (code == kKdxVersion12) {
    field[0] = 3;
    field[3] = '2';
  }
  return field;
}

std::vector<uint8_t> EncodeDocument(const TabDocument& doc) {
  const int n = doc.TrackCount;
  const uint8_t code = ChooseVersionCode(doc);

  // The header starts as zeros, so bytes not set below, such as the capo of absent tracks, are
  // written as 0. Everything after it is appended in file order.
  std::vector<uint8_t> out(kKdxHeaderBytes, 0);
  out.reserve(MaxEncodedSize(n));
  std::memcpy(out.data(), kMagic, 3);
  out[3] = code;
  out[4] = doc.Tempo;
  out[5] = static_cast<uint8_t>(n);
  const std::array<uint8_t, 5> version = VersionTextField(code, HasStaffBreak(doc));
  std::copy(version.begin(), version.end(), out.begin() + 6);
  out[11] = 1;
  for (int t = 1; t <= n; ++t) out[kCapoOffset + t - 1] = std::min(doc.Capo[t], kMaxCapo);

  for (int t = 1; t <= n; ++t) out.push_back(doc.Strings[t]);
  for (int t = 1; t <= n; ++t) {
    // The mask keeps a stray bit 7 of the instrument from passing for the flag: 27 without ringing
    // is stored as 0x9B.
    out.push_back(static_cast<uint8_t>((doc.Instrument[t] & 0x7F) |
                                       (doc.LetRing[t] ? 0 : kInstrumentNoRingBit)));
  }
  for (int t = 1; t <= n; ++t) out.push_back(doc.MutedInstrument[t]);
  for (int t = 1; t <= n; ++t) out.push_back(doc.Volume[t]);
  for (int t = 1; t <= n; ++t) out.push_back(doc.BlankTop[t] ? 1 : 0);
  for (int t = 1; t <= n; ++t) out.push_back(doc.BlankBottom[t] ? 1 : 0);
  for (int t = 1; t <= n; ++t) {
    for (int s = 1; s <= 6; ++s) out.push_back(static_cast<uint8_t>(doc.Tuning[t][s]));
  }
  for (int t = 1; t <= n; ++t) out.push_back(doc.Banjo[t] ? 1 : 0);

  AppendText(out, doc.Title, kKdxMaxTitleLength);
  AppendText(out, doc.Author, kKdxMaxTitleLength);
  AppendText(out, doc.Comments, kKdxMaxCommentsLength);

  // The sink takes over the vector with all that was written so far, so out must not be used below
  // this point.
  files::MemorySink sink(std::move(out));
  WritePackedBlock(sink, doc.ColumnFlags.data() + 1, ColumnLimit);
  // Every track 1..n needs its cells allocated here, as the pointer is followed unchecked.
  for (int t = 1; t <= n; ++t) {
    WritePackedBlock(sink, reinterpret_cast<const uint8_t*>(doc.Cells[t]->data()), kTrackBytes);
  }
  return sink.TakeBytes();
}

namespace {

DecodeResult Refuse(DecodeStatus status) {
  DecodeResult result;
  result.status = status;
  return result;
}

// The length is checked before the text is resized. With a limit of 255 the length byte cannot be
// too large, so comments fail only when the source runs short.
bool ReadText(SpanSource& source, std::string& text, size_t max_length) {
  uint8_t length = 0;
  if (!source.Read(&length, 1) || length > max_length) return false;
  text.resize(length);
  return source.Read(reinterpret_cast<uint8_t*>(text.data()), length);
}

// Values that would upset playback or the exports are brought into range.
void BringIntoRange(LoadedSong& song) {
  // A tempo of 0 becomes 30 and one of 255 becomes 250. The instrument needs no step here because
  // decoding already masked it to seven bits.
  song.tempo = std::clamp(song.tempo, kMinTempo, kMaxTempo);
  for (int t = 1; t <= song.track_count; ++t) {
    LoadedTrack& track = song.tracks[t];
    track.capo = std::min(track.capo, kMaxCapo);
    track.muted_instrument = std::min(track.muted_instrument, kMaxMidiValue);
    track.volume = std::min(track.volume, kMaxMidiValue);
    for (TTabCell& cell : track.cells) {
      if (cell.TrackEffect == 'T') {
        cell.TrackEffectValue = std::clamp(cell.TrackEffectValue, kMinTempo, kMaxTempo);
      } else if (cell.TrackEffect == 'V') {
        cell.TrackEffectValue = std::min(cell.TrackEffectValue, kMaxMidiValue);
      }
    }
  }
}

}  // namespace

DecodeResult DecodeDocument(std::span<const uint8_t> bytes) {
  if (bytes.size() < 3 || std::memcmp(bytes.data(), kMagic, 3) != 0) {
    return Refuse(DecodeStatus::Unrecognized);
  }
  // The version text ends at byte 10, so 11 bytes are enough to report a later version. The full
  // header length is demanded only once the code is known.
  if (bytes.size() < 11) return Refuse(DecodeStatus::Damaged);
  const uint8_t code = bytes[3];
  if (code < kKdxVersion10 || code > kKdxVersion12) {
    DecodeResult result = Refuse(DecodeStatus::LaterVersion);
    // The field has room for four characters, so a length byte of 200 still yields only four.
    const size_t length = std::min<size_t>(bytes[6], 4);
    result.version_text.assign(reinterpret_cast<const char*>(bytes.data() + 7), length);
    return result;
  }
  if (bytes.size() < kKdxHeaderBytes) return Refuse(DecodeStatus::Damaged);

  DecodeResult result;
  LoadedSong& song = result.song;
  song.version_code = code;
  song.tempo = bytes[4];
  const int n = bytes[5];
  // This check has to precede the read of the settings: n sizes that read into a buffer made for
  // MaxTracks and later indexes the track array.
  if (n < 1 || n > MaxTracks) return Refuse(DecodeStatus::Damaged);
  song.track_count = n;
  const bool has_texts = bytes[11] != 0;

  SpanSource source(bytes.subspan(kKdxHeaderBytes));
  uint8_t settings[kKdxSettingsBytesPerTrack * MaxTracks];
  if (!source.Read(settings, kKdxSettingsBytesPerTrack * n)) return Refuse(DecodeStatus::Damaged);
  // The arrays follow each other: entry t of array a (a counted from 0) is at
  // a * n + t - 1, except that the tuning array holds six bytes per track.
  const uint8_t* array = settings;
  // With n = 2, track 2 has its volume at 3 * 2 + 1 = 7, its first string's tuning at 12 + 6 = 18
  // and its banjo flag at 24 + 1 = 25, the last of the 26 bytes.
  for (int t = 1; t <= n; ++t) {
    LoadedTrack& track = song.tracks[t];
    track.strings = array[t - 1];
    track.instrument = array[n + t - 1] & 0x7F;
    track.let_ring = (array[n + t - 1] & kInstrumentNoRingBit) == 0;
    track.muted_instrument = array[2 * n + t - 1];
    track.volume = array[3 * n + t - 1];
    track.blank_top = array[4 * n + t - 1] != 0;
    track.blank_bottom = array[5 * n + t - 1] != 0;
    for (int s = 1; s <= 6; ++s) {
      track.tuning[s] = static_cast<int8_t>(array[6 * n + 6 * (t - 1) + s - 1]);
    }
    track.banjo = array[12 * n + t - 1] != 0;
    track.capo = bytes[kCapoOffset + static_cast<size_t>(t) - 1];
    if (track.strings < 4 || track.strings > 6) return Refuse(DecodeStatus::Damaged);
  }

  // Without the flag the texts stay empty and the column flags follow the settings directly.
  if (has_texts) {
    if (!ReadText(source, song.title, kKdxMaxTitleLength) ||
        !ReadText(source, song.author, kKdxMaxTitleLength) ||
        !ReadText(source, song.comments, kKdxMaxCommentsLength)) {
      return Refuse(DecodeStatus::Damaged);
    }
  }

  if (ReadPackedBlock(source, song.column_flags.data() + 1, ColumnLimit) != PackedReadStatus::Ok) {
    return Refuse(DecodeStatus::Damaged);
  }
  for (int t = 1; t <= n; ++t) {
    std::vector<TTabCell>& cells = song.tracks[t].cells;
    // The block is unpacked straight into the cells, so the vector must have its full size of
    // kTrackBytes first.
    cells.assign(ColumnLimit, TTabCell{});
    if (ReadPackedBlock(source, reinterpret_cast<uint8_t*>(cells.data()), kTrackBytes) !=
        PackedReadStatus::Ok) {
      return Refuse(DecodeStatus::Damaged);
    }
  }
  if (source.Remaining() != 0) return Refuse(DecodeStatus::Damaged);

  BringIntoRange(song);
  // A DecodeResult starts out as Damaged, so success has to be set explicitly.
  result.status = DecodeStatus::Ok;
  return result;
}
