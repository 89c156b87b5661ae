// The MIDI export's pass over the song: every column of every track in turn,
// following repeat signs, turning frets into note on / note off pairs and
// track effects into tempo, program and velocity changes.
#include "files/midi_export.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <string>

#include "document/model/pitch.h"
#include "document/model/song_walk.h"
#include "files/export_file.h"
#include "files/midi_export_chunk.h"

namespace files {
namespace {

// Builds the MIDI file as a header, a chunk with time signature and tempo, and one chunk per
// document track. WriteMidi drives the order: a renderer begins its chunk and emits the events,
// and WriteMidi ends the chunk and stops at the first failure. Within a track, the sounding note
// of each string, the ring setting and the velocity carry over from column to column. For a file
// on disk the whole export is rendered in memory first.
constexpr uint8_t kNoNote = 255;

// Used for a track without allocated cells, so the renderer always has a full row of columns to
// read.
const TrackCells kNoCells{};

void WriteTempoEvent(MidiChunkWriter& writer, int tempo) {
  // The event holds 24 bits, high byte first: tempo 120 gives 500,000 microseconds, or 0x07A120,
  // sent as 07 A1 20.
  const uint32_t us = MicrosecondsPerQuarter(tempo);
  writer.Event({0xFF, 0x51, 0x03, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8),
                static_cast<uint8_t>(us)});
}

// Renders the chunk of one document track.
class MidiTrackRenderer {
 public:
  // The highest string number is 6 whatever the string count, so a four-string track uses 3..6. A
  // count of 0 gives 7, which makes the string loops run zero times. Channels count from 0, so
  // track 1 plays on channel 0.
  MidiTrackRenderer(const TabDocument& doc, int t, MidiChunkWriter& writer)
      : doc_(doc),
        track_(t),
        writer_(writer),
        cells_(doc.Cells[t] ? doc.Cells[t]->data() : kNoCells.data()),
        first_string_(std::clamp(7 - doc.Strings[t], 1, 7)),
        channel_(static_cast<uint8_t>(t - 1)) {}

  void Run() {
    // The array starts as zeros, and 0 is a valid note, so it has to be filled with kNoNote before
    // the first column.
    string_note_.fill(kNoNote);
    repeats_.RepeatsLeft = 0;
    writer_.BeginTrack();

    const std::string name = "Kordex MIDI - Track " + std::to_string(track_);
    // The name is 21 characters for a one-digit track, within the 32 reserved, and below 128 its
    // length fits the single byte used here.
    uint8_t name_event[3 + 32] = {0xFF, 0x03, static_cast<uint8_t>(name.size())};
    std::copy(name.begin(), name.end(), name_event + 3);
    writer_.Event(name_event, 3 + name.size());
    ProgramChange(doc_.Instrument[track_]);
    ring_on_ = doc_.LetRing[track_];
    velocity_ = std::min<uint8_t>(doc_.Volume[track_], 127);

    int j = 1;
    while (j <= ColumnLimit) {
      RenderColumn(cells_[j - 1]);
      // Time advances before the jump is looked up, so a column played again by a repeat takes up
      // its own time again.
      writer_.AddTicks(kMidiTicksPerColumn);
      const int jump = repeats_.JumpAfter(doc_, j);
      j = jump != 0 ? jump : j + 1;
    }

    writer_.SetTicks(kMidiTailTicks);
    // Notes still ringing are ended here, because the end-of-track event must be the last one in
    // the chunk.
    for (int s = first_string_; s <= 6; ++s) {
      if (string_note_[s] != kNoNote) NoteOff(s);
    }
    writer_.Event({0xFF, 0x2F, 0x00});
  }

 private:
  void ProgramChange(uint8_t program) {
    // MIDI data bytes have bit 7 clear. An instrument effect may carry the no-ring flag there, so
    // 0x9B is sent as program 27.
    writer_.Event({static_cast<uint8_t>(0xC0 + channel_), static_cast<uint8_t>(program & 0x7F)});
  }

  // Call only while string s sounds; otherwise kNoNote would go out as the note.
  void NoteOff(int s) {
    writer_.Event({static_cast<uint8_t>(0x80 + channel_), string_note_[s], 0});
    string_note_[s] = kNoNote;
  }

  // The note a fret sounds, the track's capo raising it.
  uint8_t PitchOf(int s, int fret) const {
    return FretPitch(doc_, track_, s, fret, doc_.Capo[track_]);
  }

  void RenderColumn(const TTabCell& cell) {
    // Effects come before the notes, so a new tempo, velocity or program already applies to the
    // frets of its own column.
    switch (cell.TrackEffect) {
      case 'T':
        // A tempo of 0 would divide by zero in MicrosecondsPerQuarter.
        if (cell.TrackEffectValue != 0) WriteTempoEvent(writer_, cell.TrackEffectValue);
        break;
      case 'V':
        velocity_ = std::min<uint8_t>(cell.TrackEffectValue, 127);
        break;
      case 'I':
        ProgramChange(cell.TrackEffectValue);
        ring_on_ = (cell.TrackEffectValue & 0x80) == 0;
        break;
      default:
        break;
    }

    // Without ringing, a fret, mute or stop on one string ends the notes of all strings, so the
    // whole column has to be looked at before the first note is handled.
    bool struck = false;
    for (int s = first_string_; s <= 6; ++s) {
      const uint8_t fret = cell.Fret[s - 1];
      if (fret == kFretMuted || fret == kFretStop || IsFretValue(fret)) struck = true;
    }

    for (int s = 6; s >= first_string_; --s) {
      const uint8_t fret = cell.Fret[s - 1];
      if (!ring_on_ && struck && string_note_[s] != kNoNote) NoteOff(s);
      if (fret == kFretMuted || fret == kFretStop) {
        if (string_note_[s] != kNoNote) NoteOff(s);
      } else if (IsFretValue(fret)) {
        if (string_note_[s] != kNoNote) NoteOff(s);
        const uint8_t note = PitchOf(s, fret - kFretBase);
        // A note off names channel and pitch, not a string. If two strings both sounded 45, the
        // end of the older note could cut off the newer, so the older is ended before the new one
        // starts.
        for (int i = first_string_; i <= 6; ++i) {
          if (i != s && string_note_[i] == note) NoteOff(i);
        }
        string_note_[s] = note;
        writer_.Event({static_cast<uint8_t>(0x90 + channel_), note, velocity_});
      }
    }
  }

  const TabDocument& doc_;
  const int track_;
  MidiChunkWriter& writer_;
  const TTabCell* cells_;
  const int first_string_;
  const uint8_t channel_;
  std::array<uint8_t, 7> string_note_{};  // [1..6]
  bool ring_on_ = true;
  uint8_t velocity_ = 0;
  RepeatWalk repeats_{ZeroCountRepeat::kPassedOver};
};

}  // namespace

// Seven bits per byte, highest group first, bit 7 set on all but the last: 200 becomes 0x81 0x48.
// Zero still gives one byte, and out needs room for up to five.
int EncodeVariableLength(uint32_t value, uint8_t* out) {
  uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  for (int i = 0; i < count; ++i) {
    const uint8_t group = groups[count - 1 - i];
    out[i] = i + 1 < count ? static_cast<uint8_t>(group | 0x80) : group;
  }
  return count;
}

// The tempo must be above 0. The cap keeps the result within 24 bits: tempo 3 would give
// 20,000,000 and is held at 16,777,215.
uint32_t MicrosecondsPerQuarter(int tempo) {
  return std::min<uint32_t>(60'000'000u / static_cast<uint32_t>(tempo), 0xFFFFFFu);
}

bool WriteMidi(const TabDocument& doc, SeekableOutputSink& sink) {
  const int track_count = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  MidiChunkWriter writer(sink);

  // The chunk count includes the tempo chunk, so four tracks are announced as five. The 1 before
  // it is the MIDI format with parallel tracks.
  const uint8_t header[14] = {'M',
                              'T',
                              'h',
                              'd',
                              0,
                              0,
                              0,
                              6,
                              0,
                              1,
                              0,
                              static_cast<uint8_t>(track_count + 1),
                              static_cast<uint8_t>(kMidiTicksPerQuarter >> 8),
                              static_cast<uint8_t>(kMidiTicksPerQuarter & 0xFF)};
  writer.Raw(header, sizeof header);

  writer.BeginTrack();
  writer.Event({0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
  // The fallback keeps a document tempo of 0 away from the division.
  WriteTempoEvent(writer, doc.Tempo != 0 ? doc.Tempo : kMidiFallbackTempo);
  writer.Event({0xFF, 0x2F, 0x00});
  if (!writer.EndTrack()) return false;

  for (int t = 1; t <= track_count; ++t) {
    MidiTrackRenderer(doc, t, writer).Run();
    if (!writer.EndTrack()) return false;
  }
  return true;
}

std::vector<uint8_t> RenderMidi(const TabDocument& doc) {
  MemorySink sink;
  WriteMidi(doc, sink);
  return sink.TakeBytes();
}

ExportResult ExportMidiFile(const TabDocument& doc, const std::string& path) {
  return WriteExportFile(path, RenderMidi(doc));
}

}  // namespace files
