// The editor's undo and redo history. It keeps a copy of the song as it stood
// after the last recorded change; Record compares the song with that copy and
// stores, as one step, only the parts that differ (a run of cells of a track,
// a run of column flags, a track's settings, a text, the tempo, the track
// count) together with the cursor at the time of the change. Undo and Redo
// swap a step's contents with the song, so one step serves both directions.
// Screen-free: the application decides when a change is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "document/model/tab_cell.h"

struct TabDocument;

// The song as the history last recorded it (undo_history.cpp).
struct UndoSongCopy;

// Where the cursor stood when a change was made; undo and redo put it back.
struct UndoCursor {
  int16_t Track = 1;
  int16_t Column = 1;
  int16_t Row = 6;
};

class UndoHistory {
 public:
  // The most memory the steps may take; the oldest are dropped first.
  static constexpr size_t kDefaultByteLimit = size_t{32} << 20;

  UndoHistory();
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // Forgets every step and takes the song as it stands as the starting point.
  // `saved` tells whether that state is the one on disk (a .KDX file just
  // opened, a new song); a recovered copy or an imported tab is not.
  void Reset(const TabDocument& doc, bool saved);

  // Stores what changed since the last call (or Reset) as one step and
  // returns true; returns false, storing nothing, when the song is as it was.
  // Either way the cursor is remembered for the next step.
  bool Record(const TabDocument& doc);

  // The song as it stands was just written to disk: records any pending
  // change first, then marks this point as the saved state.
  void MarkSaved(const TabDocument& doc);

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }

  // Takes back the last step (or puts back the step last undone): the song
  // returns to its state before (after) the change, the cursor to where the
  // change was, and Modified becomes false exactly when this is the saved
  // state. False when there is nothing to undo (redo).
  bool Undo(TabDocument& doc);
  bool Redo(TabDocument& doc);

  // Counts every change of the song the history saw (a recorded step, an
  // undo, a redo, a reset): equal counts mean the song is as it was.
  uint64_t Changes() const { return changes_; }

  // Memory the steps take, counted as their allocations.
  size_t Bytes() const { return bytes_; }
  size_t StepCount() const { return steps_.size(); }
  void SetByteLimit(size_t limit);

 private:
  struct Step {
    std::unique_ptr<uint8_t[]> data;  // the pieces, encoded one after another
    uint32_t size = 0;
    UndoCursor cursor;
  };
  bool Apply(TabDocument& doc, Step& step);
  // Puts data in place of the step's contents, keeping Bytes() in step.
  void ReplaceStepData(Step& step, const std::vector<uint8_t>& data);
  void DropOldest();
  static size_t StepBytes(const Step& step);

  std::unique_ptr<UndoSongCopy> copy_;
  UndoCursor cursor_;
  std::deque<Step> steps_;
  size_t position_ = 0;       // steps before it can be undone, from it on redone
  std::ptrdiff_t saved_ = 0;  // position of the saved state; -1 when none is held
  size_t bytes_ = 0;
  size_t limit_ = kDefaultByteLimit;
  uint64_t changes_ = 0;
};
