// Playback's cost and timing, through the editor itself: a four-track chord
// song rendered offline (at least 30 times faster than real time), and the
// same song played live from F6 through SDL's disk driver over the editor's
// own event loop, measuring the whole process's CPU over 10 s of playback
// (goal 3 % of a core), the intervals between column starts in the stream
// (goal: 15 / tempo within 48 frames at the 99th percentile, and no late
// write), the time from the F6 key to the first note's first frame (goal
// 30 ms), and the CPU of the idle editor for 10 s after F8 (goal 0.05 s).
// A loop of one bar played live with the speed changed twice: every column
// of every pass, the first after each jump back included, starts within
// 1 ms of its ideal time, and a speed key is heard from the column after it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/config_file.h"
#include "app/playback_commands.h"
#include "app/tablature_app.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "screen/key_codes.h"
#include "sound/practice.h"
#include "sound/song_renderer.h"
#include "support/scripted_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Four tracks strumming six-string chords on every column, letting them
// ring, at tempo 120: 18 voices keep sounding.
void FourTrackChordSong(TabDocument& doc, int columns) {
  InitFreshDocument(doc);
  doc.TrackCount = 4;
  for (int t = 2; t <= 4; ++t) doc.InitTrack(t, 4, false);
  const int chords[4][6] = {
      {0, 1, 0, 2, 3, 0}, {3, 0, 0, 0, 2, 3}, {0, 0, 1, 2, 2, 0}, {2, 3, 2, 0, 0, 0}};
  for (int t = 1; t <= 4; ++t) {
    doc.Instrument[t] = static_cast<uint8_t>(24 + t);
    doc.LetRing[t] = true;
    for (int c = 1; c <= columns; ++c) {
      for (int s = 0; s < 6; ++s) {
        doc.CellAt(t, c).Fret[s] = static_cast<uint8_t>(kFretBase + chords[(c / 4 + t) % 4][s] + t);
      }
    }
  }
}

void BM_OfflineRenderFourTrackChords(benchmark::State& state) {
  TabDocument doc;
  FourTrackChordSong(doc, 160);  // 20 s at tempo 120, then the tail
  int64_t frames = 0;
  for (auto _ : state) {
    const sound::RenderResult result = sound::RenderSong(
        doc, sound::RenderCard::kSbPro, [](const int16_t*, size_t) { return true; },
        sound::PlaybackOptions{.SendProgramChanges = true, .PlayMutedStrings = true});
    frames = result.frames;
  }
  const double seconds = static_cast<double>(frames) / 48'000;
  state.counters["x_realtime"] = benchmark::Counter(
      seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OfflineRenderFourTrackChords)->Unit(benchmark::kMillisecond);

// Keys at set moments; between them the loop sleeps until its deadline, as
// the terminal back end does.
class TimedBackend : public kordex_test::ScriptedBackend {
 public:
  // The loop runs on the real clock here.
  const platform::TimeSource& Time() const override { return platform::SteadyTime(); }
  struct Key {
    Clock::time_point at;
    uint16_t key_code;  // 0: end the run
  };
  std::deque<Key> keys;
  std::vector<Clock::time_point> delivered;
  // When a screen first showed each played column (set from outside, with
  // the application's playback flags).
  std::function<int()> played_column;
  const PlaybackState* playback = nullptr;
  std::vector<std::pair<int, Clock::time_point>> shown;

  void Present(const platform::ScreenImage& image, const platform::CursorState& cursor) override {
    ScriptedBackend::Present(image, cursor);
    if (!played_column || playback == nullptr || !playback->Playing) return;
    const int column = played_column();
    if (shown.empty() || shown.back().first != column) shown.emplace_back(column, Clock::now());
  }

  std::optional<platform::InputEvent> WaitEvent(
      std::optional<platform::Clock::time_point> deadline) override {
    if (std::optional<platform::InputEvent> queued = ScriptedBackend::WaitEvent(deadline))
      return queued;
    // Without a deadline the loop waits for the next key (a wait that
    // comes back empty without one would end the input).
    if (!deadline && !keys.empty()) std::this_thread::sleep_until(keys.front().at);
    const auto now = Clock::now();
    if (!keys.empty() && keys.front().at <= now) {
      const Key key = keys.front();
      keys.pop_front();
      delivered.push_back(now);
      platform::InputEvent event;
      event.kind = key.key_code == 0 ? platform::InputKind::kTerminate : platform::InputKind::kKey;
      event.key_code = key.key_code;
      return event;
    }
    if (deadline)
      std::this_thread::sleep_until(
          std::min(*deadline, keys.empty() ? *deadline : keys.front().at));
    return std::nullopt;
  }
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

void BM_LivePlaybackInTheEditor(benchmark::State& state) {
  const std::string home = std::filesystem::temp_directory_path() / "kordex-playback-bench";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  for (auto _ : state) {
    TimedBackend backend;
    TTablatureApp app(&backend, platform::HostFacts{});
    Config.SetCardKind(ckSbPro);
    FourTrackChordSong(app.Document(), 400);
    // The first key-on write of each column, and when the first note is heard.
    std::vector<int64_t> column_frames;
    std::vector<std::pair<int, Clock::time_point>> heard;  // column, when its first note sounds
    Clock::time_point first_heard{};
    sound::FmStreamOutput& fm = app.Playback().Sound()->Fm();
    int64_t last_column = -1;
    KordexAudioStats stats{};
    fm.SetWriteObserver([&](int64_t frame, uint16_t reg, uint8_t value) {
      stats = fm.Audio().Stats();
      if ((reg & 0xFF) < 0xB0 || (reg & 0xFF) > 0xB8 || (value & 0x20) == 0) return;
      if (first_heard == Clock::time_point{}) first_heard = fm.Audio().WhenPlayed(frame);
      const int64_t column = app.Document().CurColumn;
      if (column != last_column) {
        column_frames.push_back(frame);
        heard.emplace_back(static_cast<int>(column), fm.Audio().WhenPlayed(frame));
      }
      last_column = column;
    });
    const auto start = Clock::now() + std::chrono::milliseconds(200);
    backend.keys = {{start, kb::F6},
                    {start + std::chrono::milliseconds(10'500), kb::F8},
                    {start + std::chrono::milliseconds(21'000), 0}};
    double cpu_playing = 0, cpu_idle = 0;
    std::thread meter([&] {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(250));
      const double a = ProcessCpuSeconds();
      std::this_thread::sleep_until(start + std::chrono::milliseconds(10'250));
      cpu_playing = ProcessCpuSeconds() - a;
      std::this_thread::sleep_until(start + std::chrono::milliseconds(10'750));
      const double b = ProcessCpuSeconds();
      std::this_thread::sleep_until(start + std::chrono::milliseconds(20'750));
      cpu_idle = ProcessCpuSeconds() - b;
    });
    backend.played_column = [&app] { return static_cast<int>(app.Document().CurColumn); };
    backend.playback = &app.PlayState();
    app.Run();
    meter.join();
    // How far the screen showing a column was from the moment it was heard.
    std::vector<double> display_lag_ms;
    size_t h = 0;
    for (const auto& [column, at] : backend.shown) {
      while (h < heard.size() && heard[h].first != column) ++h;
      if (h == heard.size()) break;
      display_lag_ms.push_back(
          std::chrono::duration<double, std::milli>(at - heard[h].second).count());
    }
    std::vector<double> lag_size;
    for (const double lag : display_lag_ms) lag_size.push_back(std::abs(lag));
    state.counters["display_lag_p99_ms"] = Percentile(lag_size, 0.99);
    state.counters["display_lag_median_ms"] = Percentile(display_lag_ms, 0.5);
    std::vector<double> errors;
    for (size_t i = 1; i < column_frames.size(); ++i) {
      errors.push_back(
          std::abs(static_cast<double>(column_frames[i] - column_frames[i - 1]) - 6000));
    }
    state.counters["cpu_percent_playing"] = cpu_playing / 10.0 * 100;
    state.counters["cpu_s_idle_10s"] = cpu_idle;
    state.counters["columns"] = static_cast<double>(column_frames.size());
    state.counters["column_error_p99_frames"] = Percentile(errors, 0.99);
    state.counters["late_writes"] = static_cast<double>(stats.late_writes);
    state.counters["f6_to_first_note_ms"] =
        backend.delivered.empty()
            ? -1
            : std::chrono::duration<double, std::milli>(first_heard - backend.delivered.front())
                  .count();
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_LivePlaybackInTheEditor)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// The column starts of a live loop of bar 1 (16 columns, 2 s at tempo 120):
// F7 at 0, Ctrl+Up at 3.1 s, Ctrl+Down twice at 5.05 s, F8 at 9 s.
void BM_LiveLoopJumpsAndSpeedKeys(benchmark::State& state) {
  const std::string home = std::filesystem::temp_directory_path() / "kordex-loop-bench";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  for (auto _ : state) {
    // A configuration on file: no card detection runs.
    SaveConfig(ConfigFilePath(), DefaultConfig(ckSbPro));
    TimedBackend backend;
    TTablatureApp app(&backend, platform::HostFacts{});
    Config.SetCardKind(ckSbPro);
    FourTrackChordSong(app.Document(), 64);
    struct ColumnStart {
      int column;
      int speed;
      int64_t frame;
      Clock::time_point written;
    };
    std::vector<ColumnStart> starts;
    sound::FmStreamOutput& fm = app.Playback().Sound()->Fm();
    fm.SetWriteObserver([&](int64_t frame, uint16_t reg, uint8_t value) {
      if ((reg & 0xFF) < 0xB0 || (reg & 0xFF) > 0xB8 || (value & 0x20) == 0) return;
      const int column = app.Document().CurColumn;
      // Later strings of the same stroke belong to the column already kept.
      if (!starts.empty() && starts.back().column == column) return;
      starts.push_back({column, app.Playback().Sequencer().SpeedPercent(), frame, Clock::now()});
    });
    const auto start = Clock::now() + std::chrono::milliseconds(200);
    const auto at = [&](int ms) { return start + std::chrono::milliseconds(ms); };
    backend.keys = {{at(0), kb::F7},          {at(3100), kb::CtrlUp}, {at(5050), kb::CtrlDown},
                    {at(5051), kb::CtrlDown}, {at(9000), kb::F8},     {at(9500), 0}};
    app.Run();
    // A column lasts 15 / (120 x speed) s: 600,000 / speed frames.
    double worst_jump_ms = 0, worst_column_ms = 0;
    int jumps = 0;
    for (size_t i = 1; i < starts.size(); ++i) {
      const double ideal = 600'000.0 / starts[i - 1].speed;
      const double error_ms =
          std::abs(static_cast<double>(starts[i].frame - starts[i - 1].frame) - ideal) / 48.0;
      worst_column_ms = std::max(worst_column_ms, error_ms);
      if (starts[i].column == 1) {
        ++jumps;
        worst_jump_ms = std::max(worst_jump_ms, error_ms);
      }
    }
    // Columns started after a speed key before one played at the new speed.
    int late_columns = 0;
    for (const size_t key : {size_t{1}, size_t{3}}) {
      if (backend.delivered.size() <= key) break;
      const Clock::time_point pressed = backend.delivered[key];
      const int wanted = key == 1 ? 105 : 95;
      int waited = 0;
      for (const ColumnStart& column : starts) {
        if (column.written <= pressed) continue;
        if (column.speed == wanted) break;
        ++waited;
      }
      late_columns = std::max(late_columns, waited);
    }
    state.counters["jumps"] = jumps;
    state.counters["jump_error_max_ms"] = worst_jump_ms;
    state.counters["column_error_max_ms"] = worst_column_ms;
    state.counters["speed_key_late_columns"] = late_columns;
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_LiveLoopJumpsAndSpeedKeys)->Unit(benchmark::kSecond)->Iterations(1);
