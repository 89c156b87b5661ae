// The screen-free editing operations of the tablature view, by subject.
#pragma once

#include "document/model/bar_editing.h"
#include "document/model/cell_editing.h"
#include "document/model/clipboard_editing.h"
#include "document/model/string_presets.h"
#include "document/model/tab_cell.h"
#include "document/model/track_editing.h"

struct TabDocument;
