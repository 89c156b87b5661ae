// Cost of one full redraw of the tablature picture: two tracks with a fret on
// every string and a note effect in every column, the worst case for the
// per-column effect test and the extra positions. Also one typed fret from
// the key event to the presented screen.
#include <benchmark/benchmark.h>

#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/tab_renderer.h"
#include "document/tablature_view.h"
#include "document/tablature_window_layout.h"
#include "framework/program.h"
#include "framework/window.h"
#include "support/scripted_backend.h"

namespace {

TabDocument BusyDocument() {
  TabDocument doc;
  InitFreshDocument(doc);
  doc.TrackCount = 2;
  doc.InitTrack(2, 0, false);
  const uint8_t effects[] = {'(', 'h', '~', '<', '/', '{'};
  for (int t = 1; t <= 2; ++t) {
    for (int c = 1; c <= ColumnLimit; ++c) {
      TTabCell& cell = doc.CellAt(t, c);
      for (int s = 0; s < 6; ++s) cell.Fret[s] = static_cast<uint8_t>(kFretBase + (c + s) % 25);
      cell.Effect[(c + t) % 6] = effects[c % 6];
      cell.TrackEffect = c % 16 == 1 ? 'D' : 0;
    }
  }
  doc.BlankTop[1] = true;
  doc.BlankBottom[2] = true;
  doc.Marking = true;
  doc.MarkColumn = 1000;
  doc.LeftColumn = 990;
  doc.CurColumn = 1005;
  return doc;
}

void BM_DrawTwoBusyTracks(benchmark::State& bench_state) {
  const TabDocument doc = BusyDocument();
  TabImage image;
  ViewDrawState state;
  for (auto _ : bench_state) {
    DrawTablature(doc, /*playing=*/false, image, state);
    benchmark::DoNotOptimize(image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTwoBusyTracks)->Repetitions(9)->ReportAggregatesOnly(true);

// The document window as the application builds it, filling the desktop of
// a width x height screen: the view, its two indicators and its two scroll
// bars.
TWindow* MakeTablatureWindow(TabDocument& document, PlaybackState& playback, TTablatureView*& view,
                             int width, int height) {
  auto* window = new TWindow(TRect(0, 0, width, height - 2), "Untitled", wnNoNumber);
  view = new TTablatureView(TRect(1, 1, width - 1, height - 3), document, playback);
  InsertTablatureView(*window, view);
  return window;
}

// The busy song's tracks copied into doc.
void TakeBusySong(EditorDocument& doc) {
  const TabDocument busy = BusyDocument();
  doc.TrackCount = busy.TrackCount;
  for (int t = 1; t <= busy.TrackCount; ++t) {
    if (!doc.Cells[t]) doc.InitTrack(t, 0, false);
    *doc.Cells[t] = *busy.Cells[t];
  }
  doc.LeftColumn = 990;
  doc.CurColumn = 1005;
}

// One digit typed on a string of a busy two-track song: the key goes through
// the event loop to the view, the fret is stored, the whole screen is composed
// and presented. Alternating digits keeps every present a real change. The
// arguments are the screen's width and height (80 x 25, 200 x 60).
void BM_FretKeystrokeToScreen(benchmark::State& bench_state) {
  const int width = static_cast<int>(bench_state.range(0));
  const int height = static_cast<int>(bench_state.range(1));
  kordex_test::ScriptedBackend backend(platform::ScreenSize{width, height});
  backend.KeepFrames(false);
  PlaybackState playback;  // outlives the program's views
  EditorDocument doc;      // so does the song
  TProgram program(&backend);
  TTablatureView* view = nullptr;
  program.InsertWindow(MakeTablatureWindow(doc, playback, view, width, height));
  TakeBusySong(doc);
  program.RunUntilQueueEmpty();

  int presents_before = backend.PresentCount();
  uint8_t digit = '5';
  for (auto _ : bench_state) {
    digit = digit == '5' ? '6' : '5';
    backend.PushKey(digit);
    program.RunUntilQueueEmpty();
  }
  if (backend.PresentCount() - presents_before < static_cast<int>(bench_state.iterations())) {
    bench_state.SkipWithError("a keystroke did not reach the screen");
  }
}
BENCHMARK(BM_FretKeystrokeToScreen)
    ->Args({80, 25})
    ->Args({200, 60})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The cells one typed fret changes on the screen of the busy song (what a
// terminal back end, which sends only the cells that differ from the ones it
// shows, writes out), counted over the presented screens; the time is that
// of the keystroke and the count.
void BM_FretKeystrokeCellsSent(benchmark::State& bench_state) {
  const int width = static_cast<int>(bench_state.range(0));
  const int height = static_cast<int>(bench_state.range(1));
  kordex_test::ScriptedBackend backend(platform::ScreenSize{width, height});
  backend.KeepFrames(false);
  PlaybackState playback;
  EditorDocument doc;
  TProgram program(&backend);
  TTablatureView* view = nullptr;
  program.InsertWindow(MakeTablatureWindow(doc, playback, view, width, height));
  TakeBusySong(doc);
  program.RunUntilQueueEmpty();

  platform::ScreenImage shown = backend.Image();
  int64_t cells_sent = 0;
  uint8_t digit = '5';
  for (auto _ : bench_state) {
    digit = digit == '5' ? '6' : '5';
    backend.PushKey(digit);
    program.RunUntilQueueEmpty();
    const platform::ScreenImage& now = backend.Image();
    for (size_t i = 0; i < now.size(); ++i) cells_sent += now[i] == shown[i] ? 0 : 1;
    shown = now;
  }
  bench_state.counters["cells_per_key"] =
      benchmark::Counter(static_cast<double>(cells_sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FretKeystrokeCellsSent)->Args({80, 25})->Args({200, 60});

// A resize between 200 x 60 and 199 x 60: the screen views are laid out again
// and the whole screen is composed and presented.
void BM_ResizeRedraw(benchmark::State& bench_state) {
  kordex_test::ScriptedBackend backend(platform::ScreenSize{200, 60});
  backend.KeepFrames(false);
  PlaybackState playback;
  EditorDocument doc;
  TProgram program(&backend);
  TTablatureView* view = nullptr;
  TWindow* window = MakeTablatureWindow(doc, playback, view, 200, 60);
  window->growMode = gfGrowHiX | gfGrowHiY;
  program.InsertWindow(window);
  TakeBusySong(doc);
  program.RunUntilQueueEmpty();
  int width = 200;
  for (auto _ : bench_state) {
    width = width == 200 ? 199 : 200;
    backend.PushResize(platform::ScreenSize{width, 60});
    program.RunUntilQueueEmpty();
  }
}
BENCHMARK(BM_ResizeRedraw)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
