// The FM output's cost: offline rendering of 18 sounding OPL3 voices (it must
// run at least 30 times faster than real time) and the CPU of the whole
// process while the live stream plays through SDL's disk driver.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/audio_output.h"
#include "platform/fm_renderer.h"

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
    write(channel + 0xA0, fnum & 0xFF);
    write(channel + 0xB0, 0x20 | (4 << 2) | (fnum >> 8));
  }
}

double ProcessCpuSeconds() {
  FILE* file = fopen("/proc/self/stat", "r");
  if (file == nullptr) return 0;
  char text[1024] = "";
  const size_t length = fread(text, 1, sizeof text - 1, file);
  fclose(file);
  text[length] = '\0';
  const char* after_name = strrchr(text, ')');
  unsigned long user = 0, system = 0;
  if (after_name == nullptr ||
      sscanf(after_name + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
             &system) != 2) {
    return 0;
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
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

// Arg: voices sounding. Each iteration plays 2 s of stream through the disk
// driver (into /dev/null unless SDL_DISKAUDIOFILE names a file) and reports
// the process's CPU in percent of one core, read from /proc.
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

}  // namespace
