// The metronome's clicks: one on every beat (four columns, counted from the
// start of the bar), the first beat of a bar accented; and the count-in, one
// bar of clicks before the first note, as long as the bar the playback
// starts in. Both follow the playback speed.
#include "document/model/tab_document.h"
#include "sound/sequencer.h"

#include <algorithm>

namespace sound {
namespace {

// The last column of the bar that holds column.
int BarEnd(const TabDocument& doc, int column) {
  for (int k = column; k <= ColumnLimit; ++k) {
    if (EndsBar(doc.ColumnFlags[k])) return k;
  }
  return ColumnLimit;
}

}  // namespace

void Sequencer::BeginCountIn(const TabDocument& doc, int column) {
  count_in_length_ = BarEnd(doc, column) - doc.BarStart(column) + 1;
  count_in_left_ = count_in_length_;
}

void Sequencer::PlayCountInColumn() {
  const int position = count_in_length_ - count_in_left_;
  column_start_ = next_due_;
  sound_.SoundSetEventTime(column_start_);
  EndClick();
  if (position % kColumnsPerBeat == 0) Click(position == 0);
  --count_in_left_;
  column_ns_ = TakeColumnNs();
  next_column_time_ = column_start_ + column_ns_;
  next_due_ = next_column_time_;
}

void Sequencer::ClickForColumn(const TabDocument& doc, int column) {
  EndClick();
  if (!Practice.metronome) return;
  const int position = column - doc.BarStart(column);
  if (position % kColumnsPerBeat == 0) Click(position == 0);
}

void Sequencer::Click(bool accent) {
  click_note_ = accent ? kAccentClickNote : kBeatClickNote;
  sound_.SoundNoteOn(kClickChannel, click_note_,
                     accent ? kAccentClickVelocity : kBeatClickVelocity);
}

void Sequencer::EndClick() {
  if (click_note_ == kNoNote) return;
  sound_.SoundNoteOff(kClickChannel, click_note_, 0);
  click_note_ = kNoNote;
}

}  // namespace sound
