// Draws song columns into the staff buffer of the text export: spacing between
// fret numbers, effects in front of and behind the frets, repeat starts and the
// bar ends (bar lines, repeat signs with their counts, staff breaks).
#include "files/text_export_staff.h"
#include "document/model/tab_document.h"

#include <algorithm>

#include "document/model/note_effects.h"
#include "files/text_tab_signs.h"
#include "os/printable_text.h"

namespace files {
namespace {

// Cells of a track whose block is missing read as empty.
const TrackCells kNoCells{};

void Put(char& at, uint8_t song_byte) {
  at = static_cast<char>(platform::PrintableByte(song_byte));
}

}  // namespace

TextStaff::TextStaff(const TabDocument& doc, const int* tracks, int track_count)
    : doc_(doc), track_count_(std::clamp(track_count, 0, MaxTracks)) {
  for (int i = 0; i < track_count_; ++i) {
    const int t = tracks[i];
    const TrackCells* block = doc.Cells[t] ? doc.Cells[t].get() : &kNoCells;
    tracks_[i].cells = block->data();
    tracks_[i].first_string = std::clamp(7 - doc.Strings[t], 1, 7);
    tracks_[i].star_line = text_signs::UpperDotString(doc.Strings[t]);
  }
  Clear();
}

void TextStaff::Clear() {
  for (int i = 0; i < track_count_; ++i) {
    lines_[i][0].fill(' ');
    for (int line = 1; line <= 6; ++line) lines_[i][line].fill(text_signs::kFiller);
    lines_[i][7].fill(' ');
  }
  pos_ = 1;
  note_spacer_ = false;
  last_bar_ = {};
}

void TextStaff::RenderColumn(int j, bool closing) {
  const uint8_t flag = doc_.ColumnFlags[j];
  bool any_fret = false, two_digit = false, front = false, back = false;
  for (int i = 0; i < track_count_; ++i) {
    const TTabCell& cell = tracks_[i].cells[j - 1];
    for (int s = tracks_[i].first_string; s <= 6; ++s) {
      const uint8_t fret = cell.Fret[s - 1];
      if (IsFretValue(fret)) {
        any_fret = true;
        if (fret >= kFretBase + 10) two_digit = true;
      }
      const uint8_t effect = cell.Effect[s - 1];
      if (IsFrontEffect(effect)) front = true;
      if (IsBackEffect(effect)) back = true;
    }
  }

  if (note_spacer_ && any_fret) ++pos_;
  note_spacer_ = false;
  if (FlagKind(flag) == cfRepeatStart) DrawRepeatStart();
  if (two_digit) ++pos_;
  if (front) ++pos_;
  const int front_pos = two_digit ? pos_ - 2 : pos_ - 1;

  for (int i = 0; i < track_count_; ++i) {
    const TTabCell& cell = tracks_[i].cells[j - 1];
    auto& lines = lines_[i];
    // Text line characters and effect codes are the song's own bytes: a
    // control character among them is written as '?'.
    if (cell.TopLineChar != 0) Put(lines[0][pos_], cell.TopLineChar);
    if (cell.BottomLineChar != 0) Put(lines[7][pos_], cell.BottomLineChar);
    for (int s = tracks_[i].first_string; s <= 6; ++s) {
      const uint8_t effect = cell.Effect[s - 1];
      if (IsFrontEffect(effect)) Put(lines[s][front_pos], effect);
      const uint8_t fret = cell.Fret[s - 1];
      if (fret == kFretMuted) {
        lines[s][pos_] = text_signs::kMuted;
      } else if (fret == kFretStop) {
        lines[s][pos_] = text_signs::kStop;
      } else if (IsFretValue(fret)) {
        const int n = fret - kFretBase;
        if (n >= 10) lines[s][pos_ - 1] = static_cast<char>('0' + n / 10);
        lines[s][pos_] = static_cast<char>('0' + n % 10);
        note_spacer_ = true;
      }
    }
  }

  if (back) {
    note_spacer_ = false;
    ++pos_;
    for (int i = 0; i < track_count_; ++i) {
      const TTabCell& cell = tracks_[i].cells[j - 1];
      for (int s = tracks_[i].first_string; s <= 6; ++s) {
        const uint8_t mark = BackEffectMark(cell.Effect[s - 1]);
        if (mark != 0) lines_[i][s][pos_] = static_cast<char>(mark);
      }
    }
  }

  if (EndsBar(flag) || closing) {
    note_spacer_ = false;
    ++pos_;
    DrawBar(flag);
    last_bar_ = {j, pos_};
  }
  ++pos_;
}

void TextStaff::DrawRepeatStart() {
  for (int i = 0; i < track_count_; ++i) {
    auto& lines = lines_[i];
    for (int line = 1; line <= 6; ++line) {
      lines[line][pos_] = text_signs::kBar;
      lines[line][pos_ + 1] = ' ';
    }
    lines[tracks_[i].star_line][pos_ + 1] = text_signs::kRepeatDot;
    lines[tracks_[i].star_line + 1][pos_ + 1] = text_signs::kRepeatDot;
  }
  pos_ += text_signs::kRepeatStartWidth;
}

// A repeat sign takes three positions on every string line: a space ("*" on
// the two middle lines) and "||", whose first "|" (both for counts of ten and
// more) gives way to the count on the track's top string line.
void TextStaff::DrawBar(uint8_t flag) {
  if (FlagKind(flag) != cfRepeat) {
    for (int i = 0; i < track_count_; ++i) {
      for (int line = 1; line <= 6; ++line) lines_[i][line][pos_] = text_signs::kBar;
    }
    return;
  }
  const int count = flag >> 4;
  for (int i = 0; i < track_count_; ++i) {
    auto& lines = lines_[i];
    for (int line = 1; line <= 6; ++line) {
      lines[line][pos_] = ' ';
      lines[line][pos_ + 1] = text_signs::kBar;
      lines[line][pos_ + 2] = text_signs::kBar;
    }
    lines[tracks_[i].star_line][pos_] = text_signs::kRepeatDot;
    lines[tracks_[i].star_line + 1][pos_] = text_signs::kRepeatDot;
    const int top = tracks_[i].first_string;
    if (top <= 6) {
      if (count >= 10) {
        lines[top][pos_ + 1] = static_cast<char>('0' + count / 10);
        lines[top][pos_ + 2] = static_cast<char>('0' + count % 10);
      } else {
        lines[top][pos_ + 1] = static_cast<char>('0' + count);
      }
    }
  }
  pos_ += text_signs::kRepeatSignWidth - 1;
}

}  // namespace files
