// Keeps the sound libraries off the terminal: SDL's log, ALSA's error
// messages ("ALSA lib ...", printed to stderr when there is no device),
// libjack's errors and notices, FluidSynth's log and RtMidi's messages would
// otherwise be drawn over the editor. With KORDEX_SOUND_LOG naming a file,
// their lines are appended there instead of being dropped.
#pragma once

#include <streambuf>

namespace sound_module {

// Installs the silent handlers; called before SDL's audio starts, idempotent.
void QuietSoundLibraries();

// The same for libjack and FluidSynth; idempotent.
void QuietMidiLibraries();

// Appends one line to the KORDEX_SOUND_LOG file, if any. On the audio
// thread the line goes into a fixed ring instead (no file, no lock, no
// allocation there), which the other threads' calls drain in order.
void LogLine(const char* source, const char* text);

// The audio callback names its thread (each time it runs: cheap).
void MarkAudioThread();
// Writes out the lines the audio thread left in the ring; the event loop's
// calls into the module (the stream position, closing) run it.
void DrainAudioLog();

// While alive, std::cerr writes into the log instead of the terminal: RtMidi
// prints its errors there before it throws and when no error callback is set
// yet (its constructors). Only for short stretches on the event-loop thread.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  std::streambuf* saved_;
};

}  // namespace sound_module
