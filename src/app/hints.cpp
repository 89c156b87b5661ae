// Hint texts by help context, in help-context order.
#include "app/hints.h"

#include <algorithm>
#include <iterator>

namespace {

struct Hint {
  uint16_t help_ctx;
  std::string_view text;
};

constexpr Hint kHints[] = {
    {1000, "File management commands"},
    {1001, "Create a new file"},
    {1002, "Open an existing tablature file"},
    {1003, "Save the current tablature"},
    {1004, "Save the current tablature under a different name"},
    {1005, "Temporarily exit to DOS"},
    {1006, "Configure sound card"},
    {1007, "Exit Kordex"},
    {1008, "Save the tablature as a text file"},
    {1009, "Print the tablature"},
    {1011, "Create a MIDI file from the tablature"},
    {1100, "Editing commands"},
    {1101, "Mark notes for copying"},
    {1102, "Copy marked notes into clipboard"},
    {1103, "Paste contents of clipboard at cursor position (overwrites)"},
    {1104, "Enter a title, author name, and comments"},
    {1108, "Create or remove a bar line to the right of the cursor"},
    {1109, "Create or remove a repeat sign to the right of the cursor"},
    {1110, "Create or remove a repeat start sign to the left of the cursor"},
    {1113, "Shift all notes on current track left without moving bar lines"},
    {1114, "Shift all notes on current track right without moving bar lines"},
    {1115, "Insert a blank space on all tracks and move the bar lines right"},
    {1116, "Delete current space on all tracks and move the bar lines left"},
    {1117, "Create or remove a staff break to the right of the cursor"},
    {1118, "Undo the last change"},
    {1119, "Redo the change just undone"},
    {1149, "Insert an effect where the cursor is"},
    {1200, "Track commands"},
    {1201, "Set the number of strings on the track"},
    {1202, "Adjust the track's tuning"},
    {1203, "Set which instrument is to be used for playback"},
    {1204, "Create or remove blank lines on the track"},
    {1205, "Add another track"},
    {1206, "Delete the currently selected track"},
    {1207, "Adjust how loud this track is to be played"},
    {1249, "Insert a track effect"},
    {1250, "All notes after this effect will be stroked downwards when played"},
    {1251, "All notes after this effect will be stroked upwards when played"},
    {1252, "All notes after this effect will be played with the specified instrument"},
    {1253, "All tracks after this effect will be played at the specified tempo"},
    {1254, "All notes after this effect will be played at the specified volume"},
    {1259, "Clear the track effect at the cursor"},
    {1300, "Playing commands"},
    {1301, "Play the current track starting at the cursor"},
    {1302, "Play all tracks starting at the cursor"},
    {1303, "Stop playback"},
    {1304, "Adjust playback tempo"},
    {1400, "Moving commands"},
    {1401, "Position the cursor at the beginning of the next bar"},
    {1402, "Position the cursor at the beginning of the previous bar"},
    {1403, "Move the cursor to the first bar of the track"},
    {1404, "Move the cursor down to the next track"},
    {1405, "Move the cursor up to the previous track"},
    {1406, "Move the cursor to the last note on the track"},
};

static_assert(std::is_sorted(std::begin(kHints), std::end(kHints),
                             [](const Hint& a, const Hint& b) { return a.help_ctx < b.help_ctx; }));

}  // namespace

std::string_view HintFor(uint16_t helpCtx) {
  auto it = std::lower_bound(std::begin(kHints), std::end(kHints), helpCtx,
                             [](const Hint& hint, uint16_t ctx) { return hint.help_ctx < ctx; });
  if (it == std::end(kHints) || it->help_ctx != helpCtx) return {};
  return it->text;
}
