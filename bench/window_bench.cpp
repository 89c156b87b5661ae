// The window's costs: rasterising a full 80 x 25 screen and one fret
// keystroke's cells, the time from launch to the first drawn window on a
// private X display (Xvfb), and the CPU an idle window uses in 10 s with the
// cursor blinking.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/tablature_app.h"
#include "e2e/window/xvfb_display.h"
#include "screen/screen_font.h"
#include "screen/screen_raster.h"
#include "support/scripted_backend.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// The editor's first screen, drawn on the headless back end with a scratch
// configuration directory.
platform::ScreenImage FirstScreen(const std::string& config_dir) {
  setenv("XDG_CONFIG_HOME", config_dir.c_str(), 1);
  kordex_test::ScriptedBackend backend;
  {
    TTablatureApp app(&backend);
    app.RunUntilQueueEmpty();
  }
  return backend.Image();
}

void BM_RasteriseFullScreen(benchmark::State& state) {
  const kordex_test::TempDir scratch;
  const std::string dir = scratch.path();
  const platform::ScreenImage image = FirstScreen(dir);
  platform::ScreenRaster raster(platform::ScreenFont);
  for (auto _ : state) {
    raster.Invalidate();
    benchmark::DoNotOptimize(raster.Update(image, {3, 7, true}, true).size());
  }
}
BENCHMARK(BM_RasteriseFullScreen)->Unit(benchmark::kMicrosecond);

// A fret typed: the fret cell and the cursor change, nothing else is drawn.
void BM_FretKeystrokeCells(benchmark::State& state) {
  const kordex_test::TempDir scratch;
  const std::string dir = scratch.path();
  platform::ScreenImage image = FirstScreen(dir);
  platform::ScreenRaster raster(platform::ScreenFont);
  raster.Update(image, {3, 7, true}, true);
  size_t cells = 0;
  bool five = false;
  for (auto _ : state) {
    five = !five;
    image[4 * platform::kScreenWidth + 3] = {static_cast<uint8_t>(five ? 133 : '-'), 0x1A};
    cells += raster.Update(image, {3, 4, true}, true).size();
  }
  state.counters["rects"] =
      benchmark::Counter(static_cast<double>(cells) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FretKeystrokeCells)->Unit(benchmark::kMicrosecond);

// True when the display shows the menu bar and the status line of `want`.
bool ShowsFirstScreen(const kordex_test::XvfbDisplay& display, const std::vector<uint32_t>& want) {
  const std::vector<uint32_t> got = display.Pixels();
  if (got.size() != want.size()) return false;
  for (int row : {0, 24}) {
    const size_t from =
        static_cast<size_t>(row) * platform::kCellPixelHeight * platform::kRasterWidth;
    const size_t to =
        from + static_cast<size_t>(platform::kCellPixelHeight) * platform::kRasterWidth;
    for (size_t i = from; i < to; ++i) {
      if (got[i] != want[i]) return false;
    }
  }
  return true;
}

void BM_LaunchToFirstWindow(benchmark::State& state) {
  kordex_test::XvfbDisplay display;
  if (!display.Running()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  const kordex_test::TempDir scratch;
  const std::string dir = scratch.path();
  platform::ScreenRaster raster(platform::ScreenFont);
  raster.Update(FirstScreen(dir), {}, false);
  const std::vector<uint32_t> want = raster.Pixels();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    kordex_test::KordexProcess kordex({KORDEX_BINARY, "--window"},
                                      {"DISPLAY=" + display.Name(), "XDG_CONFIG_HOME=" + dir});
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() - start < 5s) {
      shown = ShowsFirstScreen(display, want);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!shown) {
      state.SkipWithError("the window did not show the first screen");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    kill(kordex.Pid(), SIGTERM);
    kordex.Wait(5s);
    // Let the display forget the window before the next launch.
    while (ShowsFirstScreen(display, want)) std::this_thread::sleep_for(1ms);
  }
}
BENCHMARK(BM_LaunchToFirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// CPU seconds (user + system) of the kordex process over 10 s of idling.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_IdleCpuTenSeconds(benchmark::State& state) {
  kordex_test::XvfbDisplay display;
  if (!display.Running()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  const kordex_test::TempDir scratch;
  const std::string dir = scratch.path();
  platform::ScreenRaster raster(platform::ScreenFont);
  raster.Update(FirstScreen(dir), {}, false);
  const std::vector<uint32_t> want = raster.Pixels();
  double cpu = 0;
  for (auto _ : state) {
    kordex_test::KordexProcess kordex({KORDEX_BINARY, "--window"},
                                      {"DISPLAY=" + display.Name(), "XDG_CONFIG_HOME=" + dir});
    const auto start = std::chrono::steady_clock::now();
    while (!ShowsFirstScreen(display, want) && std::chrono::steady_clock::now() - start < 5s) {
      std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(500ms);
    const double before = CpuSeconds(kordex.Pid());
    std::this_thread::sleep_for(10s);
    cpu = CpuSeconds(kordex.Pid()) - before;
    kill(kordex.Pid(), SIGTERM);
    kordex.Wait(5s);
  }
  state.counters["cpu_s_in_10s"] = cpu;
}
BENCHMARK(BM_IdleCpuTenSeconds)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace
