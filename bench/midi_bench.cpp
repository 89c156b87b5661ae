// The MIDI cards' costs and timing. The system port: how late each message
// leaves Kordex after its ideal time (target 1 ms at the 99th percentile), and
// how late it reaches a JACK port on a dummy server at 48,000 Hz with 64-frame
// periods (target 3 ms), against a jackd this benchmark starts itself. The GM
// synthesiser: loading the default soundfont (target 60 ms), the process's CPU
// while it plays a four-track song through SDL's disk driver (target 4 % of a
// core), its memory while playing (target 40 MiB) and the CPU in the 10 s
// after playback (target 0.05 s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/gm_synth.h"
#include "document/model/playback_state.h"
#include "document/model/tab_document.h"
#include "sound/midi_outputs.h"
#include "sound/sound_operations.h"
#include "support/sound/midi_test_tools.h"
#include "support/temp_dir.h"

namespace {

using kordex_test::ChildProcess;
using kordex_test::ScopedEnv;
using kordex_test::TempDir;

constexpr int64_t kMs = 1'000'000;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
double StatusKiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1));
  }
  return 0;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index =
      std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

// Four six-string tracks at tempo 120: chords on tracks 1 and 2 every other
// column, a bass line and a melody on every column, for `columns` columns.
void FourTrackSong(TabDocument& doc, int columns) {
  InitFreshDocument(doc);
  for (int t = 2; t <= 4; ++t) doc.InitTrack(t, 6, false);
  doc.TrackCount = 4;
  doc.Tempo = 120;
  const int programs[5] = {0, 24, 0, 33, 73};
  for (int t = 1; t <= 4; ++t) {
    doc.Instrument[t] = static_cast<uint8_t>(programs[t]);
    doc.LetRing[t] = t <= 2;
  }
  auto fret = [&doc](int t, int column, int s, int f) {
    doc.CellAt(t, column).Fret[s - 1] = static_cast<uint8_t>(kFretBase + f);
  };
  for (int column = 1; column <= columns; ++column) {
    const int shape = (column / 8) % 3;
    if (column % 2 == 1) {
      for (int s = 1; s <= 6; ++s) fret(1, column, s, (s + shape) % 4);
      for (int s = 2; s <= 4; ++s) fret(2, column, s, 2 + shape);
    }
    fret(3, column, 6 - column % 2, column % 5);
    fret(4, column, 1 + column % 3, 5 + column % 7);
  }
}

std::string Hex(const uint8_t* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : " %02x", bytes[i]);
    text += hex;
  }
  return text;
}

// jack_midi_dump -a lines ("  23296: 90 3c 64 note on ..."): frame and bytes.
std::vector<std::pair<int64_t, std::string>> ParseDump(const std::string& text) {
  std::vector<std::pair<int64_t, std::string>> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream words(line.substr(colon + 1));
    std::string bytes;
    for (std::string word;
         words >> word && word.size() == 2 && isxdigit(word[0]) && isxdigit(word[1]);) {
      bytes += (bytes.empty() ? "" : " ") + word;
    }
    found.emplace_back(std::stoll(line.substr(0, colon)), bytes);
  }
  return found;
}

// The port output, also noting the bytes of each message it sends.
class RecordingPort : public sound::MidiPortOutput {
 public:
  void SendMessage(sound::TimelineNs when, const uint8_t* bytes, size_t count) override {
    MidiPortOutput::SendMessage(when, bytes, count);
    sent.push_back(Hex(bytes, count));
  }
  std::vector<std::string> sent;
};

// Plays 10 s of the four-track song to jack_midi_dump's port on a private
// dummy server.
void BM_SystemPortLateness(benchmark::State& state) {
  if (!kordex_test::OnPath("jackd") || !kordex_test::OnPath("jack_midi_dump")) {
    return state.SkipWithError("jackd2's programs are not installed");
  }
  TempDir dir;
  const ScopedEnv server("JACK_DEFAULT_SERVER", "kordex-bench-" + std::to_string(getpid()));
  const ScopedEnv port("KORDEX_MIDI_PORT", std::string("midi-monitor"));
  ChildProcess jackd({"jackd", "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "64"});
  for (int i = 0; i < 500 && kordex_test::RunProgram({"jack_lsp"}) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::vector<double> leave_ms, arrive_ms, fitted_ms;
  for (auto _ : state) {
    std::unique_ptr<ChildProcess> monitor = kordex_test::StartJackMonitor(dir.path());
    if (monitor == nullptr) return state.SkipWithError("jack_midi_dump does not start");
    RecordingPort outputs;
    SoundLayer layer(nullptr, &outputs);
    TabDocument doc;
    FourTrackSong(doc, 90);
    sound::SoundLayerClock clock(layer);
    PlaybackState playback;
    sound::Sequencer seq(playback, layer, clock);
    seq.Options.CardKind = sound::SoundCard::kMpu401;
    seq.Options.SendProgramChanges = true;
    playback.PlayAllTracks = true;
    // The messages in the order they leave, with their ideal times.
    kordex_test::PlayInRealTime(seq, doc, 10'000 * kMs);
    for (int64_t ns : outputs.LatenessNs()) leave_ms.push_back(static_cast<double>(ns) / 1e6);
    const std::vector<int64_t> lateness = outputs.LatenessNs();
    const std::vector<int64_t> ideal = outputs.IdealNs();
    playback.PlayAllTracks = false;
    monitor->Stop(SIGINT);
    // Arrival against the ideal time: each message's JACK frame, less the
    // first message's, against its ideal time less the first's.
    const auto recorded = ParseDump(dir.Read("dump.txt"));
    if (recorded.empty() || lateness.empty()) {
      const std::string why =
          "nothing recorded: " + outputs.OpenFailure().text + " " + dir.Read("dump-errors.txt");
      return state.SkipWithError(why.c_str());
    }
    state.counters["messages_sent"] = static_cast<double>(lateness.size());
    state.counters["messages_recorded"] = static_cast<double>(recorded.size());
    // Each recorded message paired with the sent one it is (the next with
    // the same bytes: a message JACK dropped leaves no gap in the pairing).
    std::vector<std::pair<double, double>> pairs;  // (ideal ms, arrival ms)
    size_t next = 0;
    for (const auto& [frame, bytes] : recorded) {
      size_t j = next;
      while (j < outputs.sent.size() && j < next + 64 && outputs.sent[j] != bytes) ++j;
      if (j == outputs.sent.size() || j == next + 64) continue;
      pairs.emplace_back(static_cast<double>(ideal[j]) / 1e6, static_cast<double>(frame) / 48.0);
      next = j + 1;
    }
    state.counters["messages_matched"] = static_cast<double>(pairs.size());
    if (pairs.empty()) return state.SkipWithError("no recorded message matched");
    // Against the ideal times, both counted from the first pair; shifted so
    // the earliest counts as on time (the first message's own delay is not
    // known).
    std::vector<double> errors;
    for (const auto& [x, y] : pairs) {
      errors.push_back((y - pairs[0].second) - (x - pairs[0].first));
    }
    const double best = *std::min_element(errors.begin(), errors.end());
    for (double e : errors) arrive_ms.push_back(e - best);
    // The dummy driver's frames run at their own pace against the system
    // clock: the rate of a least-squares line through the pairs, and the
    // arrivals measured from that line instead.
    const double n = static_cast<double>(pairs.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : pairs) sx += x, sy += y, sxx += x * x, sxy += x * y;
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double offset = (sy - slope * sx) / n;
    std::vector<double> residuals;
    for (const auto& [x, y] : pairs) residuals.push_back(y - (offset + slope * x));
    const double least = *std::min_element(residuals.begin(), residuals.end());
    for (double r : residuals) fitted_ms.push_back(r - least);
    state.counters["jack_clock_rate"] = slope;
  }
  state.counters["leave_p50_ms"] = Percentile(leave_ms, 0.50);
  state.counters["leave_p99_ms"] = Percentile(leave_ms, 0.99);
  state.counters["leave_max_ms"] = Percentile(leave_ms, 1.0);
  state.counters["jack_arrival_p50_ms"] = Percentile(arrive_ms, 0.50);
  state.counters["jack_arrival_p99_ms"] = Percentile(arrive_ms, 0.99);
  state.counters["jack_arrival_rate_fitted_p99_ms"] = Percentile(fitted_ms, 0.99);
}
BENCHMARK(BM_SystemPortLateness)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SoundfontLoad(benchmark::State& state) {
  platform::GmSynth synth;
  std::string why;
  if (!synth.Load(platform::GmSoundfontPath(), &why)) return state.SkipWithError(why.c_str());
  synth.Unload();
  for (auto _ : state) {
    synth.Load(platform::GmSoundfontPath(), &why);
    synth.Unload();
  }
}
BENCHMARK(BM_SoundfontLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10 s of the four-track song through the GM synthesiser on SDL's disk
// driver (into /dev/null), then 10 s idle.
void BM_GmFourTracks(benchmark::State& state) {
  const ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
  const ScopedEnv file("SDL_DISKAUDIOFILE", std::string("/dev/null"));
  double cpu_percent = 0, idle_cpu = 0, rss_mib = 0, peak_mib = 0;
  for (auto _ : state) {
    sound::MidiOutputs outputs;
    SoundLayer layer(nullptr, &outputs);
    TabDocument doc;
    FourTrackSong(doc, 90);
    sound::SoundLayerClock clock(layer);
    PlaybackState playback;
    sound::Sequencer seq(playback, layer, clock);
    seq.Options.CardKind = sound::SoundCard::kSbMidi;
    seq.Options.SendProgramChanges = true;
    playback.PlayAllTracks = true;
    const double cpu_before = ProcessCpuSeconds();
    const auto wall_before = std::chrono::steady_clock::now();
    std::thread sampler([&] {
      std::this_thread::sleep_for(std::chrono::seconds(5));
      rss_mib = StatusKiB("VmRSS") / 1024;
    });
    const sound::StepOutcome outcome = kordex_test::PlayInRealTime(seq, doc, 10'000 * kMs);
    sampler.join();
    const double cpu = ProcessCpuSeconds() - cpu_before;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
    cpu_percent = 100 * cpu / wall;
    peak_mib = StatusKiB("VmHWM") / 1024;
    playback.PlayAllTracks = false;
    if (outcome == sound::StepOutcome::kSoundFailed) {
      return state.SkipWithError(outputs.Synth().OpenFailure().text.c_str());
    }
    const double idle_before = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    idle_cpu = ProcessCpuSeconds() - idle_before;
  }
  state.counters["cpu_percent"] = cpu_percent;
  state.counters["rss_mib"] = rss_mib;
  state.counters["peak_rss_mib"] = peak_mib;
  state.counters["idle_cpu_s_in_10s"] = idle_cpu;
}
BENCHMARK(BM_GmFourTracks)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
