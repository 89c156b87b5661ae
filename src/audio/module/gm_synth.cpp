#include "gm_synth.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "audio_device.h"
#include "quiet_libraries.h"

namespace sound_module {

namespace {

constexpr size_t kChunkFrames = 512;
// FluidSynth's block: voices start and stop at its boundaries.
constexpr size_t kBlockFrames = 64;
// FluidSynth's float output is about +-1 at full scale; its gain of 0.4
// keeps four tracks of chords below clipping.
constexpr double kGain = 0.4;
constexpr float kFullScale = 32767.0f;

void CopyError(const std::string& text, char* error, size_t error_size) {
  if (error == nullptr || error_size == 0) return;
  std::strncpy(error, text.c_str(), error_size - 1);
  error[error_size - 1] = '\0';
}

// A soundfont is a RIFF file of form "sfbk". Checked here rather than with
// fluid_is_soundfont, which hands any other file to libinstpatch's DLS
// detection (glib, and a small leak each time). Why the file at path is no
// soundfont to load, or empty when it may be one: it is opened without
// blocking, so a FIFO is refused at once, and each failure says its own
// reason (missing, not a regular file, not readable, not a soundfont).
std::string SoundfontProblem(const char* path) {
  if (path == nullptr || path[0] == '\0') return ": no such soundfont";
  const std::string name(path);
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return name + ": no such soundfont";
    return name + ": the soundfont cannot be read (" + std::strerror(errno) + ")";
  }
  struct stat info {};
  char head[12] = {};
  ssize_t got = -1;
  std::string problem;
  if (fstat(fd, &info) != 0) {
    problem = name + ": the soundfont cannot be read (" + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    problem = name + ": the soundfont is not a regular file";
  } else if ((got = read(fd, head, sizeof head)) < 0) {
    problem = name + ": the soundfont cannot be read (" + std::strerror(errno) + ")";
  } else if (got != sizeof head || std::memcmp(head, "RIFF", 4) != 0 ||
             std::memcmp(head + 8, "sfbk", 4) != 0) {
    problem = name + ": not a soundfont";
  }
  close(fd);
  return problem;
}

}  // namespace

void OneOpenMpThread() {
  // Debian's FluidSynth is built with OpenMP, which otherwise starts a worker
  // per core when a soundfont loads (and they would spin a while after each
  // parallel stretch). One thread loads: ask OpenMP for exactly that thread,
  // through the libgomp FluidSynth already loaded. The setting belongs to the
  // calling thread; every other thread starts from OMP_NUM_THREADS.
  using SetThreads = void (*)(int);
  static SetThreads set = [] {
    void* gomp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
    return gomp != nullptr ? reinterpret_cast<SetThreads>(dlsym(gomp, "omp_set_num_threads"))
                           : nullptr;
  }();
  if (set != nullptr) set(1);
}

}  // namespace sound_module

KordexGmSynth::KordexGmSynth()
    : left_(sound_module::kChunkFrames), right_(sound_module::kChunkFrames) {}

KordexGmSynth::~KordexGmSynth() {
  if (synth != nullptr) delete_fluid_synth(synth);
  if (settings != nullptr) delete_fluid_settings(settings);
}

void KordexGmSynth::Apply(const sound_module::TimedMidi& message) {
  const int channel = message.bytes[0] & 0x0F;
  switch (message.bytes[0] & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth, channel, message.bytes[1]);
      break;
    case 0x90:
      // Velocity 0 is a note off, as on any MIDI device.
      if (message.bytes[2] == 0) {
        fluid_synth_noteoff(synth, channel, message.bytes[1]);
      } else {
        fluid_synth_noteon(synth, channel, message.bytes[1], message.bytes[2]);
      }
      break;
    case 0xC0:
      fluid_synth_program_change(synth, channel, message.bytes[1]);
      break;
    default:
      break;
  }
}

void KordexGmSynth::Render(size_t frames, int32_t* accum) {
  // With no voice sounding FluidSynth would render zeros: skip it, so an open
  // stream through silent columns costs next to nothing. But it renders in
  // blocks of 64 frames and starts a voice at its next block: the frames
  // skipped keep its block phase, so that a note lands on the same frame
  // however the stream was cut into calls (live and offline alike). What is
  // left of the current block is handed out first (the end of the last
  // voice), then the synthesiser is moved on by the skipped frames modulo 64.
  if (fluid_synth_get_active_voice_count(synth) == 0) {
    const size_t into_block =
        static_cast<size_t>(handed_out_ % static_cast<int64_t>(sound_module::kBlockFrames));
    const size_t rest_of_block = into_block == 0 ? 0 : sound_module::kBlockFrames - into_block;
    const size_t tail = frames < rest_of_block ? frames : rest_of_block;
    Write(tail, accum);
    const size_t skipped = frames - tail;
    const size_t phase = skipped % sound_module::kBlockFrames;
    if (phase != 0) Write(phase, nullptr);
    handed_out_ += static_cast<int64_t>(skipped - phase);
    return;
  }
  Write(frames, accum);
}

void KordexGmSynth::Write(size_t frames, int32_t* accum) {
  handed_out_ += static_cast<int64_t>(frames);
  while (frames > 0) {
    const size_t n = frames < sound_module::kChunkFrames ? frames : sound_module::kChunkFrames;
    fluid_synth_write_float(synth, static_cast<int>(n), left_.data(), 0, 1, right_.data(), 0, 1);
    for (size_t i = 0; accum != nullptr && i < n; ++i) {
      accum[2 * i] += static_cast<int32_t>(left_[i] * sound_module::kFullScale);
      accum[2 * i + 1] += static_cast<int32_t>(right_[i] * sound_module::kFullScale);
    }
    if (accum != nullptr) accum += 2 * n;
    frames -= n;
  }
}

void KordexGmSynth::MixInto(int64_t first_sample, size_t frames, int32_t* accum) {
  // Runs on the audio thread: nothing here allocates, locks or sets up
  // libraries (OpenMP's thread count comes from OMP_NUM_THREADS, which the
  // editor sets before the module loads; log lines go through a ring).
  const int64_t end = first_sample + static_cast<int64_t>(frames);
  int64_t at = first_sample;
  int64_t late = 0;
  while (const sound_module::TimedMidi* message = queue.Front()) {
    if (message->sample >= end) break;
    if (message->sample < first_sample) {
      ++late;
    } else if (message->sample > at) {
      Render(static_cast<size_t>(message->sample - at), accum + 2 * (at - first_sample));
      at = message->sample;
    }
    Apply(*message);
    queue.Pop();
  }
  Render(static_cast<size_t>(end - at), accum + 2 * (at - first_sample));
  if (late != 0) late_messages.fetch_add(late, std::memory_order_relaxed);
}

void KordexGmSynth::RenderOffline(int16_t* out, size_t frames) {
  if (offline_mixer_.Add(this)) {
    offline_mixer_.Render(offline_position, frames, out);
    offline_mixer_.Remove(this);
  }
  offline_position += static_cast<int64_t>(frames);
}

namespace sound_module {

KordexGmSynth* CreateGmSynth(const char* path, char* error, size_t error_size) {
  QuietMidiLibraries();
  // Checked before loading: FluidSynth would otherwise hand a file that is
  // not a soundfont on to its other loaders.
  if (const std::string problem = SoundfontProblem(path); !problem.empty()) {
    CopyError(problem, error, error_size);
    return nullptr;
  }
  OneOpenMpThread();
  auto* gm = new KordexGmSynth;
  gm->settings = new_fluid_settings();
  fluid_settings_setnum(gm->settings, "synth.sample-rate", KORDEX_SOUND_SAMPLE_RATE_HZ);
  fluid_settings_setnum(gm->settings, "synth.gain", kGain);
  // Reverb and chorus cost more than the voices of a strummed song.
  fluid_settings_setint(gm->settings, "synth.reverb.active", 0);
  fluid_settings_setint(gm->settings, "synth.chorus.active", 0);
  // One thread renders (the audio callback): no worker threads to wake.
  fluid_settings_setint(gm->settings, "synth.cpu-cores", 1);
  // Only the thread that renders calls the synthesiser once it plays.
  fluid_settings_setint(gm->settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(gm->settings, "synth.lock-memory", 0);
  gm->synth = new_fluid_synth(gm->settings);
  // Linear interpolation: the samples of a GM soundfont are recorded at or
  // near the rates they play at, and the default fourth-order kind costs a
  // good part of the synthesiser's time.
  if (gm->synth != nullptr) fluid_synth_set_interp_method(gm->synth, -1, FLUID_INTERP_LINEAR);
  if (gm->synth == nullptr || fluid_synth_sfload(gm->synth, path, 1) == FLUID_FAILED) {
    CopyError(std::string(path) + ": the soundfont cannot be loaded", error, error_size);
    delete gm;
    return nullptr;
  }
  return gm;
}

void DestroyGmSynth(KordexGmSynth* synth) {
  if (synth == nullptr) return;
  if (synth->device != nullptr) {
    SDL_LockAudioDevice(synth->device->id);
    synth->device->mixer.Remove(synth);
    SDL_UnlockAudioDevice(synth->device->id);
  }
  delete synth;
}

int QueueGmMessage(KordexGmSynth* synth, int64_t sample, const uint8_t* bytes, size_t count) {
  TimedMidi message;
  message.sample = sample;
  message.count = static_cast<uint8_t>(count < 3 ? count : 3);
  std::memcpy(message.bytes, bytes, message.count);
  return synth->queue.Push(message) ? 1 : 0;
}

int AttachGmSynth(KordexGmSynth* synth, KordexAudioDevice* device) {
  if (synth->device != nullptr) return synth->device == device ? 1 : 0;
  SDL_LockAudioDevice(device->id);
  const bool added = device->mixer.Add(synth);
  SDL_UnlockAudioDevice(device->id);
  if (added) synth->device = device;
  return added ? 1 : 0;
}

void RenderGmSynth(KordexGmSynth* synth, int16_t* out, size_t frames) {
  synth->RenderOffline(out, frames);
}

}  // namespace sound_module
