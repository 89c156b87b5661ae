// The FM output's cost: offline rendering of 18 sounding OPL3 voices (it must
// run at least 30 times faster than real time), the same rendering in the
// live stream's rhythm of buffers, and the CPU of the whole process while
// the live stream plays through SDL's disk driver.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/fm_renderer.h"

namespace {

// Register offsets of the two operators of each voice within a bank.
constexpr uint8_t kModulator[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};

template <typename Write>
void KeyVoices(int voices, Write write) {
  write(0x105, 0x01);  // OPL3 mode: 18 two-operator voices
  for (int voice = 0; voice < voices; ++voice) {
    const uint16_t bank = voice < 9 ? 0x000 : 0x100;
    const uint16_t op = bank + kModulator[voice % 9];
    const uint16_t channel = bank + static_cast<uint16_t>(voice % 9);
    // A bright, slowly decaying two-operator tone: every voice works.
    write(op + 0x20, 0x21), write(op + 0x23, 0x21);
    write(op + 0x40, 0x10), write(op + 0x43, 0x08);
    write(op + 0x60, 0xF2), write(op + 0x63, 0xF2);
    write(op + 0x80, 0x24), write(op + 0x83, 0x24);
    write(channel + 0xC0, 0x36);
    const int fnum = 400 + 20 * voice;
    write(channel + 0xA0, static_cast<uint8_t>(fnum & 0xFF));
    write(channel + 0xB0, static_cast<uint8_t>(0x20 | (4 << 2) | (fnum >> 8)));
  }
}

// User and system CPU of the whole process (every thread), in seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_OfflineRender18Voices(benchmark::State& state) {
  platform::FmRenderer renderer;
  std::string why;
  if (!renderer.Open(&why)) return state.SkipWithError(why.c_str());
  KeyVoices(18, [&](uint16_t reg, uint8_t value) { renderer.Write(0, reg, value); });
  std::vector<int16_t> buffer(2 * 4800);
  for (auto _ : state) {
    // One second of audio per iteration.
    for (int i = 0; i < 10; ++i) renderer.Render(buffer.data(), 4800);
    benchmark::DoNotOptimize(buffer.data());
  }
  // Seconds of audio per second of CPU: the speed against real time.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OfflineRender18Voices)->Unit(benchmark::kMillisecond);

// The same chip fed as the audio device feeds it: 512 frames, then a sleep
// until the next buffer is due, no SDL at all. The CPU this takes at real
// time is the floor under the live stream's figure on this machine: a core
// that sleeps between buffers runs the chip up to twice as slowly as one
// that renders without pause (frequency and caches start cold each time).
void BM_OfflineRenderInBufferBursts(benchmark::State& state) {
  platform::FmRenderer renderer;
  std::string why;
  if (!renderer.Open(&why)) return state.SkipWithError(why.c_str());
  KeyVoices(18, [&](uint16_t reg, uint8_t value) { renderer.Write(0, reg, value); });
  constexpr size_t kBuffer = 512;
  constexpr int kBuffers = 188;  // 2 s at 48,000 Hz
  std::vector<int16_t> buffer(2 * kBuffer);
  double cpu_percent = 0;
  for (auto _ : state) {
    const double cpu_before = ProcessCpuSeconds();
    auto due = std::chrono::steady_clock::now();
    for (int i = 0; i < kBuffers; ++i) {
      renderer.Render(buffer.data(), kBuffer);
      benchmark::DoNotOptimize(buffer.data());
      due += std::chrono::microseconds(kBuffer * 1'000'000 / 48'000);
      std::this_thread::sleep_until(due);
    }
    const double audio_seconds = kBuffers * kBuffer / 48'000.0;
    cpu_percent = 100 * (ProcessCpuSeconds() - cpu_before) / audio_seconds;
  }
  state.counters["cpu_percent"] = cpu_percent;
}
BENCHMARK(BM_OfflineRenderInBufferBursts)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Arg: voices sounding. Each iteration plays 2 s of stream through the disk
// driver (into /dev/null unless SDL_DISKAUDIOFILE names a file) and reports
// the process's CPU in percent of one core.
void BM_LiveStreamCpu(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "disk", 0);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  const int voices = static_cast<int>(state.range(0));
  double cpu_percent = 0;
  for (auto _ : state) {
    platform::AudioOutput output;
    std::string why;
    if (!output.Open(&why)) return state.SkipWithError(why.c_str());
    const int64_t at = output.WritableSample(std::chrono::steady_clock::now());
    KeyVoices(voices, [&](uint16_t reg, uint8_t value) { output.QueueWrite(at, reg, value); });
    const double cpu_before = ProcessCpuSeconds();
    const auto wall_before = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double cpu = ProcessCpuSeconds() - cpu_before;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
    cpu_percent = 100 * cpu / wall;
    output.Close();
  }
  state.counters["cpu_percent"] = cpu_percent;
}
BENCHMARK(BM_LiveStreamCpu)
    ->Arg(0)
    ->Arg(18)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Notes one column apart at tempo 250 (2,880 frames), each queued by a loop
// that sleeps until WriteDeadline as the event loop will: the onsets in the
// disk driver's file must keep their distances, with no write late.
void BM_LiveOnsetTiming(benchmark::State& state) {
  char pattern[] = "/tmp/kordex-audio-bench-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) return state.SkipWithError("no temporary file");
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", pattern, 1);
  int64_t worst = 0, late = 0, notes = 0;
  for (auto _ : state) {
    platform::AudioOutput output;
    std::string why;
    if (!output.Open(&why)) return state.SkipWithError(why.c_str());
    using Clock = std::chrono::steady_clock;
    const int64_t origin = output.WritableSample(Clock::now());
    const uint8_t setup[][2] = {{0x20, 0x21}, {0x23, 0x21}, {0x40, 0x3F},
                                {0x43, 0x00}, {0x60, 0xF0}, {0x63, 0xF0},
                                {0x80, 0x0F}, {0x83, 0x0F}, {0xC0, 0x30}};
    for (const auto& write : setup) output.QueueWrite(origin, write[0], write[1]);
    constexpr int kNotes = 40;
    constexpr int64_t kColumnFrames = 2880;
    for (int note = 0; note < kNotes; ++note) {
      const int64_t frame = origin + 1000 + note * kColumnFrames;
      for (int64_t at : {frame, frame + 1200}) {
        std::this_thread::sleep_until(output.WriteDeadline(at, Clock::now()));
        while (output.WritableSample(Clock::now()) < at) {
          std::this_thread::sleep_until(output.WriteDeadline(at, Clock::now()));
        }
        output.QueueWrite(at, 0xA0, 0x44);
        output.QueueWrite(at, 0xB0, at == frame ? 0x32 : 0x12);
      }
    }
    const int64_t end = origin + 1000 + kNotes * kColumnFrames;
    while (output.Position().sample < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    late += output.Stats().late_writes;
    output.Close();

    FILE* file = fopen(pattern, "rb");
    std::vector<int16_t> stream(static_cast<size_t>(2 * end));
    const size_t frames = fread(stream.data(), 4, static_cast<size_t>(end), file);
    fclose(file);
    std::vector<int64_t> onsets;
    int64_t quiet = 1000;
    for (size_t i = 0; i < frames; ++i) {
      if (std::abs(stream[2 * i]) > 64) {
        if (quiet >= 200) onsets.push_back(static_cast<int64_t>(i));
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    for (size_t i = 0; i < onsets.size(); ++i) {
      const int64_t ideal = origin + 1000 + static_cast<int64_t>(i) * kColumnFrames;
      worst = std::max(worst, std::abs(onsets[i] - ideal));
    }
    notes += static_cast<int64_t>(onsets.size());
  }
  remove(pattern);
  state.counters["worst_onset_error_frames"] = static_cast<double>(worst);
  state.counters["late_writes"] = static_cast<double>(late);
  state.counters["onsets"] = static_cast<double>(notes);
}
BENCHMARK(BM_LiveOnsetTiming)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
