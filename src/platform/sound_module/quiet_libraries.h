// Keeps the sound libraries off the terminal: SDL's log and ALSA's error
// messages ("ALSA lib ...", printed to stderr when there is no device) would
// otherwise be drawn over the editor. With KORDEX_SOUND_LOG naming a file,
// their lines are appended there instead of being dropped.
#pragma once

namespace sound_module {

// Installs the silent handlers; called before SDL's audio starts, idempotent.
void QuietSoundLibraries();

}  // namespace sound_module
