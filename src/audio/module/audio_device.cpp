/*
 * Opens SDL's playback stream, renders it on SDL's callback thread and keeps a clock that other
 * threads can read. Chip writes go in through QueueWrite and are applied as the callback mixes;
 * frame counts and times come back through Publish and Read. CloseDevice ends the callback before
 * it frees the state both sides share.
 */
#include "audio_device.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "quiet_libraries.h"

namespace sound_module {

namespace {

// How long Open waits for the first callback before it calls the device dead.
constexpr auto kFirstCallbackTimeout = std::chrono::milliseconds(500);

int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Cuts the text to fit and terminates it, which strncpy alone may not: a buffer of 8 keeps 7
// characters.
void CopyError(const std::string& text, char* error, size_t error_size) {
  if (error == nullptr || error_size == 0) return;
  std::strncpy(error, text.c_str(), error_size - 1);
  error[error_size - 1] = '\0';
}

void Callback(void* user, Uint8* stream, int length_bytes) {
  MarkAudioThread();
  auto* device = static_cast<KordexAudioDevice*>(user);
  const int64_t now_ns = SteadyNs();
  // A frame holds one 2-byte sample per channel, so a stereo buffer of 2,048 bytes is 512 frames.
  const size_t frames = static_cast<size_t>(length_bytes) / (KORDEX_SOUND_CHANNELS * 2);
  device->mixer.Render(device->rendered, frames, reinterpret_cast<int16_t*>(stream));
  device->rendered += static_cast<int64_t>(frames);
  // Pairs the end of this buffer with the time the callback began, so mixing time does not shift
  // the clock. Counting the callback afterwards, with release, means OpenDevice sees this position
  // once it sees the count.
  device->Publish(device->rendered, now_ns);
  device->callbacks.fetch_add(1, std::memory_order_release);
}

}  // namespace

// The span starts at the chip's own position, so the first frame passed in is not needed.
void FmStreamSource::MixInto(int64_t, size_t frames, int32_t* accum) {
  int64_t late = 0;
  MixFmSpan(chip_, queue_, frames, accum, &late);
  if (late != 0) late_writes_.fetch_add(late, std::memory_order_relaxed);
}

KordexAudioDevice* OpenDevice(char* error, size_t error_size) {
  QuietSoundLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    CopyError(SDL_GetError(), error, error_size);
    return nullptr;
  }
  auto* device = new KordexAudioDevice;
  // Added before the device opens, so no callback can be reading the mixer yet.
  device->mixer.Add(&device->fm);

  SDL_AudioSpec wanted{};
  wanted.freq = KORDEX_SOUND_SAMPLE_RATE_HZ;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = KORDEX_SOUND_CHANNELS;
  wanted.samples = KORDEX_SOUND_BUFFER_FRAMES;
  wanted.callback = Callback;
  wanted.userdata = device;
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to whatever the hardware wants, and the
  // callback always gets 512 frames of our own format.
  device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device->id == 0) {
    CopyError(SDL_GetError(), error, error_size);
    delete device;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Set while the device is still paused; once it runs, only the callback publishes.
  device->Publish(0, SteadyNs());
  SDL_PauseAudioDevice(device->id, 0);

  // The stream is the playback clock, so a device that never asks for data
  // counts as missing; waiting for its first buffer also means the position
  // the caller reads first is a real one.
  const auto give_up = std::chrono::steady_clock::now() + kFirstCallbackTimeout;
  while (device->callbacks.load(std::memory_order_acquire) == 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      CloseDevice(device);
      CopyError("the audio device does not play", error, error_size);
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return device;
}

// An attached GM synthesiser has to be destroyed first, since DestroyGmSynth still locks and
// unmixes through its device pointer.
void CloseDevice(KordexAudioDevice* device) {
  if (device == nullptr) return;
  SDL_CloseAudioDevice(device->id);  // waits for the callback thread to end
  delete device;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  DrainAudioLog();
}

int QueueWrite(KordexAudioDevice* device, int64_t sample, uint16_t reg, uint8_t value) {
  if (device->fm.queue().Push({sample, reg, value})) return 1;
  device->dropped_writes.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

KordexStreamPosition Position(KordexAudioDevice* device) {
  DrainAudioLog();
  return device->Read();
}

int DeviceFailed(KordexAudioDevice* device) {
  return SDL_GetAudioDeviceStatus(device->id) == SDL_AUDIO_STOPPED ? 1 : 0;
}

KordexAudioStats Stats(KordexAudioDevice* device) {
  return {device->callbacks.load(std::memory_order_relaxed), device->fm.late_writes(),
          device->dropped_writes.load(std::memory_order_relaxed)};
}

}  // namespace sound_module

// The sequence is odd while the pair changes and even when it is whole: 4 becomes 5, then 6. Plain
// loads and stores are enough only because one thread publishes at a time.
void KordexAudioDevice::Publish(int64_t sample, int64_t ns) {
  const uint64_t start = sequence.load(std::memory_order_relaxed);
  sequence.store(start + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  position_sample.store(sample, std::memory_order_relaxed);
  position_ns.store(ns, std::memory_order_relaxed);
  sequence.store(start + 2, std::memory_order_release);
}

// Retries until the sequence is even and unchanged around both loads, so the writer never waits
// for a reader. After reading 4 before and 5 after, it drops the pair and tries again.
KordexStreamPosition KordexAudioDevice::Read() const {
  for (;;) {
    const uint64_t before = sequence.load(std::memory_order_acquire);
    const int64_t sample = position_sample.load(std::memory_order_relaxed);
    const int64_t ns = position_ns.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if ((before & 1) == 0 && sequence.load(std::memory_order_relaxed) == before) {
      return {sample, ns};
    }
  }
}
