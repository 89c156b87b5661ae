// Steps of the undo history as compact byte strings. Each piece starts with
// its kind and says where it belongs; the bytes that follow hold the values
// the song had there before the change (after Undo: after the change). A
// keystroke thus costs one cell piece of 22 bytes plus the step's header.
#include "document/model/undo_history.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Record compares the song with the kept SongCopy, writes the old values of the differing parts
// into a new step and brings the copy up to date. Undo and Redo choose a step by position_ and
// hand it to Apply, which exchanges its values with the song and gives the copy the same values.
// Song and copy thus agree after each of these calls, and the next Record finds just what was
// edited since. Whenever steps are added, dropped or swapped, position_, saved_ and bytes_ must be
// kept in line with the deque.
enum PieceKind : uint8_t {
  kCells = 1,       // track, first column (2), count (2), count cells
  kFlags = 2,       // first column (2), count (2), count flag bytes
  kSettings = 3,    // track, kSettingsSize bytes
  kText = 4,        // which (0 title, 1 author, 2 comments), length (2), bytes
  kTempo = 5,       // one byte
  kTrackCount = 6,  // one byte
};

constexpr size_t kSettingsSize = 16;
using TrackSettings = std::array<uint8_t, kSettingsSize>;

TrackSettings SettingsOf(const TabDocument& doc, int t) {
  TrackSettings s{};
  s[0] = doc.Strings[t];
  s[1] = doc.Instrument[t];
  s[2] = doc.MutedInstrument[t];
  s[3] = doc.Volume[t];
  s[4] = doc.Banjo[t];
  s[5] = doc.LetRing[t];
  s[6] = doc.BlankTop[t];
  s[7] = doc.BlankBottom[t];
  for (int i = 0; i < 7; ++i) s[8 + i] = static_cast<uint8_t>(doc.Tuning[t][i]);
  s[15] = doc.Capo[t];
  return s;
}

void SetSettings(TabDocument& doc, int t, const uint8_t* s) {
  doc.Strings[t] = s[0];
  doc.Instrument[t] = s[1];
  doc.MutedInstrument[t] = s[2];
  doc.Volume[t] = s[3];
  doc.Banjo[t] = s[4] != 0;
  doc.LetRing[t] = s[5] != 0;
  doc.BlankTop[t] = s[6] != 0;
  doc.BlankBottom[t] = s[7] != 0;
  for (int i = 0; i < 7; ++i) doc.Tuning[t][i] = static_cast<int8_t>(s[8 + i]);
  doc.Capo[t] = s[15];
}

std::string& TextOf(TabDocument& doc, int which) {
  return which == 0 ? doc.Title : which == 1 ? doc.Author : doc.Comments;
}
const std::string& TextOf(const TabDocument& doc, int which) {
  return which == 0 ? doc.Title : which == 1 ? doc.Author : doc.Comments;
}

// Represents a track that has no block, so it compares equal to a track whose cells are all zero.
const TrackCells& EmptyTrack() {
  static const TrackCells empty{};
  return empty;
}

const TTabCell* CellsOf(const std::unique_ptr<TrackCells>& block) {
  return block ? block->data() : EmptyTrack().data();
}

// make_unique zeroes a new block, so the cells outside a stored run match what EmptyTrack showed
// for them.
TrackCells& BlockFor(std::unique_ptr<TrackCells>& block) {
  if (!block) block = std::make_unique<TrackCells>();
  return *block;
}

class Writer {
 public:
  void Reserve(size_t size) { bytes_.reserve(size); }
  void Byte(uint8_t b) { bytes_.push_back(b); }
  // Writes 16 bits, low byte first, as WordAt reads them: 4000 becomes A0 0F in hexadecimal.
  // Columns and cell counts end at 4000 and so fit.
  void Word(int w) {
    bytes_.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes_.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
  }
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  bool Empty() const { return bytes_.empty(); }
  const std::vector<uint8_t>& Data() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

int WordAt(const uint8_t* p) {
  return p[0] | (p[1] << 8);
}

// The first and last index in 0..count-1 where a and b differ; false when
// they are equal.
template <typename T>
bool DifferingRange(const T* a, const T* b, int count, int* first, int* last) {
  // This test must come first, because the two scans below have no bounds of their own and rely on
  // a difference to stop them.
  if (std::memcmp(a, b, sizeof(T) * static_cast<size_t>(count)) == 0) return false;
  // The result is one run from the first difference to the last: if indexes 3 and 9 differ, 3..9
  // is reported, with the equal elements between them included.
  int i = 0;
  while (std::memcmp(&a[i], &b[i], sizeof(T)) == 0) ++i;
  int j = count - 1;
  while (std::memcmp(&a[j], &b[j], sizeof(T)) == 0) --j;
  *first = i;
  *last = j;
  return true;
}

}  // namespace

// The song as it stood after the last recorded change.
struct UndoSongCopy {
  std::array<std::unique_ptr<TrackCells>, MaxTracks + 1> Cells;
  std::array<uint8_t, ColumnLimit + 1> ColumnFlags{};
  std::array<TrackSettings, MaxTracks + 1> Settings{};
  std::array<std::string, 3> Texts;
  uint8_t Tempo = 0;
  int16_t TrackCount = 0;
};

namespace {

// Swapping one piece of a step, read at p (just after its kind): what the
// song holds there goes to out as the same kind of piece, the piece's values
// into the song and the kept copy. Each returns where the next piece starts.

const uint8_t* SwapCells(TabDocument& doc, UndoSongCopy& copy, const uint8_t* p, Writer& out) {
  const int t = p[0];
  const int first = WordAt(p + 1) - 1;
  const int count = WordAt(p + 3);
  p += 5;
  TrackCells& cells = BlockFor(doc.Cells[t]);
  const size_t size = sizeof(TTabCell) * static_cast<size_t>(count);
  out.Byte(kCells);
  out.Byte(static_cast<uint8_t>(t));
  out.Word(first + 1);
  out.Word(count);
  out.Bytes(cells.data() + first, size);
  std::memcpy(cells.data() + first, p, size);
  std::memcpy(BlockFor(copy.Cells[t]).data() + first, p, size);
  return p + size;
}

const uint8_t* SwapFlags(TabDocument& doc, UndoSongCopy& copy, const uint8_t* p, Writer& out) {
  const int first = WordAt(p);
  const int count = WordAt(p + 2);
  p += 4;
  const size_t size = static_cast<size_t>(count);
  out.Byte(kFlags);
  out.Word(first);
  out.Word(count);
  out.Bytes(doc.ColumnFlags.data() + first, size);
  std::memcpy(doc.ColumnFlags.data() + first, p, size);
  std::memcpy(copy.ColumnFlags.data() + first, p, size);
  return p + size;
}

const uint8_t* SwapSettings(TabDocument& doc, UndoSongCopy& copy, const uint8_t* p, Writer& out) {
  const int t = p[0];
  const TrackSettings now = SettingsOf(doc, t);
  out.Byte(kSettings);
  out.Byte(static_cast<uint8_t>(t));
  out.Bytes(now.data(), kSettingsSize);
  SetSettings(doc, t, p + 1);
  std::memcpy(copy.Settings[t].data(), p + 1, kSettingsSize);
  return p + 1 + kSettingsSize;
}

const uint8_t* SwapText(TabDocument& doc, UndoSongCopy& copy, const uint8_t* p, Writer& out) {
  const int w = p[0];
  const int length = WordAt(p + 1);
  p += 3;
  std::string& text = TextOf(doc, w);
  out.Byte(kText);
  out.Byte(static_cast<uint8_t>(w));
  out.Word(static_cast<int>(text.size()));
  out.Bytes(text.data(), text.size());
  text.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
  copy.Texts[w] = text;
  return p + length;
}

const uint8_t* SwapTempo(TabDocument& doc, UndoSongCopy& copy, const uint8_t* p, Writer& out) {
  out.Byte(kTempo);
  out.Byte(doc.Tempo);
  doc.Tempo = copy.Tempo = *p;
  return p + 1;
}

const uint8_t* SwapTrackCount(TabDocument& doc, UndoSongCopy& copy, const uint8_t* p, Writer& out) {
  out.Byte(kTrackCount);
  out.Byte(static_cast<uint8_t>(doc.TrackCount));
  doc.TrackCount = copy.TrackCount = *p;
  return p + 1;
}

// The piece of the given kind; an unknown kind ends the step (it cannot
// happen: the steps are our own).
const uint8_t* SwapPiece(uint8_t kind, TabDocument& doc, UndoSongCopy& copy, const uint8_t* p,
                         const uint8_t* end, Writer& out) {
  switch (kind) {
    case kCells:
      return SwapCells(doc, copy, p, out);
    case kFlags:
      return SwapFlags(doc, copy, p, out);
    case kSettings:
      return SwapSettings(doc, copy, p, out);
    case kText:
      return SwapText(doc, copy, p, out);
    case kTempo:
      return SwapTempo(doc, copy, p, out);
    case kTrackCount:
      return SwapTrackCount(doc, copy, p, out);
    default:
      return end;
  }
}

// The cursor goes back where the change was, on a row the track has, with
// the upper staff and the first drawn column following it.
void PutCursorBack(TabDocument& doc, const UndoCursor& cursor) {
  doc.CurTrack = std::clamp<int16_t>(cursor.Track, 1, doc.TrackCount);
  doc.CurColumn = std::clamp<int16_t>(cursor.Column, 1, ColumnLimit);
  doc.CurRow = cursor.Row;
  const int t = doc.CurTrack;
  const int row = doc.CurRow;
  const bool valid = (row >= 7 - doc.Strings[t] && row >= 1 && row <= 6) ||
                     (row == 0 && doc.BlankTop[t]) || (row == 7 && doc.BlankBottom[t]);
  if (!valid) doc.CurRow = 6;
  if (doc.TopTrack > doc.CurTrack) doc.TopTrack = doc.CurTrack;
  if (doc.TopTrack + 1 < doc.CurTrack) doc.TopTrack = static_cast<int16_t>(doc.CurTrack - 1);
  if (doc.CurColumn < doc.LeftColumn) doc.LeftColumn = doc.CurColumn;
}

}  // namespace

UndoHistory::UndoHistory() : copy_(std::make_unique<UndoSongCopy>()) {}
UndoHistory::~UndoHistory() = default;

void UndoHistory::Reset(const TabDocument& doc, bool saved) {
  ++changes_;
  steps_.clear();
  position_ = 0;
  saved_ = saved ? 0 : -1;
  bytes_ = 0;
  UndoSongCopy& copy = *copy_;
  for (int t = 1; t <= MaxTracks; ++t) {
    if (doc.Cells[t]) {
      BlockFor(copy.Cells[t]) = *doc.Cells[t];
    } else if (copy.Cells[t]) {
      copy.Cells[t]->fill(TTabCell{});
    }
    copy.Settings[t] = SettingsOf(doc, t);
  }
  copy.ColumnFlags = doc.ColumnFlags;
  for (int w = 0; w < 3; ++w) copy.Texts[w] = TextOf(doc, w);
  copy.Tempo = doc.Tempo;
  copy.TrackCount = doc.TrackCount;
  cursor_ = {doc.CurTrack, doc.CurColumn, doc.CurRow};
}

bool UndoHistory::Record(const TabDocument& doc) {
  UndoSongCopy& copy = *copy_;
  Writer out;
  int first = 0;
  int last = 0;
  for (int t = 1; t <= MaxTracks; ++t) {
    const TTabCell* before = CellsOf(copy.Cells[t]);
    const TTabCell* now = CellsOf(doc.Cells[t]);
    if (!DifferingRange(before, now, ColumnLimit, &first, &last)) continue;
    const int count = last - first + 1;
    out.Byte(kCells);
    out.Byte(static_cast<uint8_t>(t));
    out.Word(first + 1);
    out.Word(count);
    out.Bytes(before + first, sizeof(TTabCell) * static_cast<size_t>(count));
    std::copy(now + first, now + first + count, BlockFor(copy.Cells[t]).begin() + first);
  }
  if (DifferingRange(copy.ColumnFlags.data() + 1, doc.ColumnFlags.data() + 1, ColumnLimit, &first,
                     &last)) {
    const int count = last - first + 1;
    out.Byte(kFlags);
    out.Word(first + 1);
    out.Word(count);
    out.Bytes(copy.ColumnFlags.data() + 1 + first, static_cast<size_t>(count));
    std::copy_n(doc.ColumnFlags.begin() + 1 + first, count, copy.ColumnFlags.begin() + 1 + first);
  }
  for (int t = 1; t <= MaxTracks; ++t) {
    const TrackSettings now = SettingsOf(doc, t);
    if (now == copy.Settings[t]) continue;
    out.Byte(kSettings);
    out.Byte(static_cast<uint8_t>(t));
    out.Bytes(copy.Settings[t].data(), kSettingsSize);
    copy.Settings[t] = now;
  }
  for (int w = 0; w < 3; ++w) {
    const std::string& now = TextOf(doc, w);
    if (now == copy.Texts[w]) continue;
    out.Byte(kText);
    out.Byte(static_cast<uint8_t>(w));
    out.Word(static_cast<int>(copy.Texts[w].size()));
    out.Bytes(copy.Texts[w].data(), copy.Texts[w].size());
    copy.Texts[w] = now;
  }
  if (doc.Tempo != copy.Tempo) {
    out.Byte(kTempo);
    out.Byte(copy.Tempo);
    copy.Tempo = doc.Tempo;
  }
  if (doc.TrackCount != copy.TrackCount) {
    out.Byte(kTrackCount);
    out.Byte(static_cast<uint8_t>(copy.TrackCount));
    copy.TrackCount = doc.TrackCount;
  }

  const UndoCursor before_cursor = cursor_;
  cursor_ = {doc.CurTrack, doc.CurColumn, doc.CurRow};
  if (out.Empty()) return false;

  // A new change ends what could be redone; a saved state among it is gone.
  while (steps_.size() > position_) {
    bytes_ -= StepBytes(steps_.back());
    steps_.pop_back();
  }
  if (saved_ > static_cast<std::ptrdiff_t>(position_)) saved_ = -1;

  Step step;
  step.size = static_cast<uint32_t>(out.Data().size());
  step.data.reset(new uint8_t[step.size]);
  std::memcpy(step.data.get(), out.Data().data(), step.size);
  step.cursor = before_cursor;
  bytes_ += StepBytes(step);
  steps_.push_back(std::move(step));
  ++position_;
  while (bytes_ > limit_ && steps_.size() > 1) DropOldest();
  ++changes_;
  return true;
}

void UndoHistory::MarkSaved(const TabDocument& doc) {
  // Without this call, a pending edit would later become a step beyond the saved position,
  // although the file already contains it.
  Record(doc);
  saved_ = static_cast<std::ptrdiff_t>(position_);
}

void UndoHistory::SetByteLimit(size_t limit) {
  // Unlike Record, the loop here may drop the last step as well, so a limit of 0 empties the
  // history.
  limit_ = limit;
  while (bytes_ > limit_ && !steps_.empty()) DropOldest();
}

void UndoHistory::DropOldest() {
  bytes_ -= StepBytes(steps_.front());
  steps_.pop_front();
  // Positions count from the front of the deque, so both markers move down with it: position_ 3
  // and saved_ 1 become 2 and 0. A saved state at 0 lay before the dropped step, can no longer be
  // reached and becomes -1.
  if (position_ > 0) --position_;
  saved_ = saved_ > 0 ? saved_ - 1 : -1;
}

// Adding and removing a step must use this same formula, or bytes_ would drift. With an 8-byte
// size_t, 22 bytes of data give (22 + 8 + 15) / 16 = 2 units, counted as 32 bytes plus the Step
// itself.
size_t UndoHistory::StepBytes(const Step& step) {
  // The step in the deque plus its block, as the allocator rounds it.
  return sizeof(Step) + ((step.size + sizeof(size_t) + 15) / 16) * 16;
}

bool UndoHistory::Undo(TabDocument& doc) {
  if (!CanUndo()) return false;
  // The step to take back lies just below position_, so the position moves first; Redo takes the
  // step at position_ and then moves. In both, Apply sees the new position, which it needs to work
  // out Modified.
  --position_;
  ++changes_;
  return Apply(doc, steps_[position_]);
}

bool UndoHistory::Redo(TabDocument& doc) {
  if (!CanRedo()) return false;
  Step& step = steps_[position_];
  ++position_;
  ++changes_;
  return Apply(doc, step);
}

// Swaps the step's contents with the song (and the kept copy), leaving in the
// step what the song held, so that the opposite direction can swap it back.
bool UndoHistory::Apply(TabDocument& doc, Step& step) {
  Writer out;
  out.Reserve(step.size + 256);
  const uint8_t* p = step.data.get();
  const uint8_t* end = p + step.size;
  while (p < end) {
    const uint8_t kind = *p++;
    p = SwapPiece(kind, doc, *copy_, p, end, out);
  }
  ReplaceStepData(step, out.Data());
  PutCursorBack(doc, step.cursor);
  cursor_ = {doc.CurTrack, doc.CurColumn, doc.CurRow};
  doc.Modified = saved_ != static_cast<std::ptrdiff_t>(position_);
  return true;
}

void UndoHistory::ReplaceStepData(Step& step, const std::vector<uint8_t>& data) {
  bytes_ -= StepBytes(step);
  step.size = static_cast<uint32_t>(data.size());
  step.data.reset(new uint8_t[step.size]);
  std::memcpy(step.data.get(), data.data(), step.size);
  bytes_ += StepBytes(step);
}
