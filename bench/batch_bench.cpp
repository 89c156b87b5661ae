// The whole batch process on the largest song: start kordex, load the song,
// export it, write the file, exit. Goal: under 10 ms for each export.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "files/kdx_file.h"
#include "largest_song.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

// The largest song saved once in a folder of its own.
const kordex_test::TempDir& SongFolder() {
  static const kordex_test::TempDir* dir = [] {
    auto* d = new kordex_test::TempDir;
    TabDocument doc;
    kordex_bench::FillLargestSong(doc);
    SaveDocumentFile(doc, d->File("LARGEST.KDX"));
    return d;
  }();
  return *dir;
}

void RunKordex(benchmark::State& state, std::vector<std::string> args) {
  args.insert(args.begin(), KORDEX_BINARY);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, KORDEX_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("kordex cannot be started");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the export failed");
      return;
    }
  }
}

void BM_BatchTextExport(benchmark::State& state) {
  const kordex_test::TempDir& dir = SongFolder();
  RunKordex(state, {"--export-text", dir.File("LARGEST.KDX"), dir.File("OUT.TAB")});
}
BENCHMARK(BM_BatchTextExport)->Unit(benchmark::kMillisecond);

void BM_BatchMidiExport(benchmark::State& state) {
  const kordex_test::TempDir& dir = SongFolder();
  RunKordex(state, {"--export-midi", dir.File("LARGEST.KDX"), dir.File("OUT.MID")});
}
BENCHMARK(BM_BatchMidiExport)->Unit(benchmark::kMillisecond);

}  // namespace
