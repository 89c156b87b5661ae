// The bar structure at the cursor column (bar lines, repeat signs, repeat start
// signs, staff breaks) and the operations that open or close a column of
// space. Flags are shared by all tracks; none of these moves the cursor.
#pragma once

#include <cstdint>

#include "document/model/tab_cell.h"

struct TabDocument;

// Toggles a flag kind (cfBarLine, cfRepeatStart or cfStaffBreak) at CurColumn:
// the same kind is removed, anything else there (a repeat count included) is
// replaced. Sets Modified.
void ToggleColumnFlag(TabDocument& doc, uint8_t kind);

// Removes the repeat sign at CurColumn and sets Modified when there is one;
// false, with nothing changed, when the view should ask for a count instead.
bool RemoveRepeatSign(TabDocument& doc);

// Puts a repeat sign with count (1..15) at CurColumn, replacing any other kind.
// Sets Modified.
void SetRepeatSign(TabDocument& doc, int count);

// Moves the cells of Track from CurColumn on one column right (and the column
// flags with them when MoveFlags is set), leaving CurColumn empty; what stood
// at ColumnLimit is lost. Does not touch Modified.
void InsertSpace(TabDocument& doc, int Track, bool MoveFlags);

// Moves the cells of Track after CurColumn one column left over CurColumn (and
// the flags with them when MoveFlags is set), emptying ColumnLimit. Does not
// touch Modified.
void DeleteSpace(TabDocument& doc, int Track, bool MoveFlags);

// Inserts a blank column at CurColumn on every track, the flags moving once
// with track 1. Sets Modified.
void InsertSpaceAllTracks(TabDocument& doc);

// Deletes column CurColumn on every track, the flags moving once with track 1.
// Sets Modified.
void DeleteSpaceAllTracks(TabDocument& doc);

// Shifts the current track right from the cursor; flags stay. Sets Modified.
void ShiftRight(TabDocument& doc);

// Shifts the current track left into the cursor column; flags stay. Sets
// Modified.
void ShiftLeft(TabDocument& doc);
