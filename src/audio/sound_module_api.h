// The C interface between the editor and its sound module
// (libkordex_sound.so). The module exports one C function, `kordex_sound_module`,
// that returns a table of function pointers; the editor loads the module with
// dlopen the first time it needs sound and refuses a table whose version or
// size it does not know. Only plain C types cross the boundary, so the module
// and the editor never share a C++ object or an allocator.
#pragma once

#include <stddef.h>
#include <stdint.h>

extern "C" {

// Raised whenever a function is added to or changed in KordexSoundModule.
#define KORDEX_SOUND_MODULE_VERSION 3u

// The audio stream every device and renderer produces.
#define KORDEX_SOUND_SAMPLE_RATE_HZ 48000
#define KORDEX_SOUND_CHANNELS 2
#define KORDEX_SOUND_BUFFER_FRAMES 512

typedef struct KordexAudioDevice KordexAudioDevice;
typedef struct KordexFmRenderer KordexFmRenderer;
typedef struct KordexMidiPort KordexMidiPort;
typedef struct KordexGmSynth KordexGmSynth;

// Where the stream stood when the latest audio callback ran: `sample` is the
// number of frames rendered so far (the first frame the next callback
// renders), `reported_ns` the steady clock (CLOCK_MONOTONIC, the clock of
// std::chrono::steady_clock) at that moment. Before the first callback it is
// sample 0 at the time the device opened.
typedef struct KordexStreamPosition {
  int64_t sample;
  int64_t reported_ns;
} KordexStreamPosition;

// Counters of a live device.
typedef struct KordexAudioStats {
  int64_t callbacks;       // audio callbacks run
  int64_t late_writes;     // writes whose sample was already rendered (applied at once)
  int64_t dropped_writes;  // writes refused because the queue was full
} KordexAudioStats;

typedef struct KordexSoundModule {
  uint32_t version;      // KORDEX_SOUND_MODULE_VERSION
  uint32_t struct_size;  // sizeof(KordexSoundModule)

  // Opens the default audio output of SDL's driver (SDL_AUDIODRIVER chooses
  // one) at 48,000 Hz stereo 16-bit with 512-frame buffers and starts the
  // stream with a silent OPL3 chip. Null on failure, with the reason copied
  // into `error` (NUL-terminated, cut to `error_size`).
  KordexAudioDevice* (*open_device)(char* error, size_t error_size);
  // Stops the stream, closes the device and ends SDL's audio thread.
  void (*close_device)(KordexAudioDevice* device);
  // Queues an FM register write (0x000..0x1FF, 0x100 and up the second bank)
  // for the stream frame `sample`. Writes must come from one thread, in
  // non-decreasing sample order. 0 when the queue is full.
  int (*queue_write)(KordexAudioDevice* device, int64_t sample, uint16_t reg, uint8_t value);
  KordexStreamPosition (*position)(KordexAudioDevice* device);
  // Non-zero once the device stopped (unplugged, driver failure).
  int (*device_failed)(KordexAudioDevice* device);
  KordexAudioStats (*stats)(KordexAudioDevice* device);

  // An offline chip: the same rendering as the live stream, without a device.
  KordexFmRenderer* (*renderer_create)(void);
  void (*renderer_destroy)(KordexFmRenderer* renderer);
  // Stores a register write for frame `sample` (non-decreasing order); a
  // sample already rendered takes effect at the next rendered frame.
  void (*renderer_write)(KordexFmRenderer* renderer, int64_t sample, uint16_t reg, uint8_t value);
  // Renders the next `frames` stereo frames (interleaved left, right) into `out`.
  void (*renderer_render)(KordexFmRenderer* renderer, int16_t* out, size_t frames);

  // A system MIDI port (RtMidi): the ALSA sequencer, else JACK when the ALSA
  // sequencer is missing or offers no matching port and a JACK server runs.
  // The port is the first output port whose name contains `name_filter`
  // (case-insensitive), or with a null or empty filter the first that is not
  // a "Midi Through" port. Kordex's own client and port are named "Kordex".
  // Null with the reason in `error` when no such port opens. Nothing is
  // printed: the libraries' messages go to KORDEX_SOUND_LOG or nowhere.
  // On JACK both wait at most 2 s (opening) and 1.5 s (closing, the last
  // messages' delivery included) for a server that does not answer; the
  // requests it never answers go on in the background.
  KordexMidiPort* (*midi_port_open)(const char* name_filter, char* error, size_t error_size);
  void (*midi_port_close)(KordexMidiPort* port);
  // Sends one whole message at once; 0 when the port reported an error.
  int (*midi_port_send)(KordexMidiPort* port, const uint8_t* bytes, size_t count);
  // Non-zero once sending failed, the port is no longer offered, or (on
  // JACK) the server shut down or ran no process cycle for half a second.
  // Never waits for the server.
  int (*midi_port_failed)(KordexMidiPort* port);
  // Why the port failed, NUL-terminated and cut to `size`; empty before.
  void (*midi_port_failure)(KordexMidiPort* port, char* out, size_t size);
  // The opened port's name with its system ("ALSA: ..." or "JACK: ..."),
  // NUL-terminated and cut to `size`.
  void (*midi_port_name)(KordexMidiPort* port, char* out, size_t size);
  // For a crash signal's handler (async-signal-safe, allocates nothing):
  // sends a note-off for every note the port switched on and not yet off,
  // and on JACK waits up to 200 ms for the server to deliver them.
  void (*midi_port_silence)(KordexMidiPort* port);

  // A General MIDI synthesiser (FluidSynth) with the soundfont at `path`
  // loaded, at 48,000 Hz stereo. Null with the reason in `error` when the
  // file is missing, empty or not a soundfont.
  KordexGmSynth* (*gm_synth_create)(const char* path, char* error, size_t error_size);
  // Detaches the synthesiser from its device first (so destroy it before
  // closing that device).
  void (*gm_synth_destroy)(KordexGmSynth* synth);
  // Queues a whole channel message (note on/off, program change) for stream
  // frame `sample`, non-decreasing, from one thread. 0 when the queue is full.
  int (*gm_synth_queue)(KordexGmSynth* synth, int64_t sample, const uint8_t* bytes, size_t count);
  // Mixes the synthesiser into an open device's stream from its next buffer
  // on (frames counted as the device counts them); 0 when the stream has no
  // room for another source.
  int (*gm_synth_attach)(KordexGmSynth* synth, KordexAudioDevice* device);
  // Offline: renders the next `frames` frames of a synthesiser attached to no
  // device into `out` (interleaved stereo), applying queued messages at their
  // frames.
  void (*gm_synth_render)(KordexGmSynth* synth, int16_t* out, size_t frames);
} KordexSoundModule;

// The module's file and its one exported symbol.
#define KORDEX_SOUND_MODULE_FILE "libkordex_sound.so"
#define KORDEX_SOUND_ENTRY_SYMBOL "kordex_sound_module"
typedef const KordexSoundModule* (*KordexSoundEntry)(void);
const KordexSoundModule* kordex_sound_module(void);

}  // extern "C"
