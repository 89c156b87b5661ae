// The built kordex in a window on a private X display (Xvfb): the first
// screen, and a song's frets 5, 12 and 24, repeat sign with its count and
// ruler ticks, compared pixel for pixel with the screen font in the VGA
// colours. The expected screen comes from the same editor on the headless
// back end. Screenshots land as PNG files in the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

#include "app/document_files.h"
#include "document/model/editor_document.h"
#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "files/kdx_file.h"
#include "png_file.h"
#include "screen/key_codes.h"
#include "screen/screen_font.h"
#include "screen/screen_raster.h"
#include "support/app/headless_app.h"
#include "x_input.h"
#include "xvfb_display.h"

namespace kordex_test {
namespace {

using namespace std::chrono_literals;
using platform::kCellPixelHeight;
using platform::kCellPixelWidth;
using platform::kRasterWidth;

// Under the leak checker, the desktop libraries' own leaks are not Kordex's.
const std::string kLeakSuppressions =
    std::string("LSAN_OPTIONS=suppressions=") + KORDEX_LSAN_SUPPRESSIONS + ":print_suppressions=0";

constexpr char kBannerLine[] = "Kordex version 1.2 - tablature editor\r\n";

std::string ArtefactPath(const std::string& name) {
  std::filesystem::create_directories(KORDEX_TEST_ARTEFACTS);
  return std::string(KORDEX_TEST_ARTEFACTS) + "/" + name;
}

class WindowEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!display_.Running()) GTEST_SKIP() << "Xvfb could not be started";
    char dir_template[] = "/tmp/kordex-window-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    dir_ = dir_template;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }

  std::unique_ptr<KordexProcess> StartWindow(const std::string& file = {}) {
    std::vector<std::string> args = {KORDEX_BINARY, "--window"};
    if (!file.empty()) args.push_back(file);
    return std::make_unique<KordexProcess>(
        args, std::vector<std::string>{"DISPLAY=" + display_.Name(), "XDG_CONFIG_HOME=" + dir_,
                                       "SDL_VIDEODRIVER", kLeakSuppressions});
  }

  // Waits until the display shows `image` (the cursor's cell left out, it
  // blinks) and returns the pixels last read.
  std::vector<uint32_t> WaitForScreen(const platform::ScreenImage& image,
                                      const platform::CursorState& cursor, int* mismatches) {
    platform::ScreenRaster raster(platform::ScreenFont);
    raster.Update(image, {}, false);
    const std::vector<uint32_t>& want = raster.Pixels();
    std::vector<uint32_t> got;
    const auto end = std::chrono::steady_clock::now() + 10s;
    do {
      got = display_.Pixels();
      *mismatches = got.empty() ? -1 : 0;
      for (size_t i = 0; i < got.size(); ++i) {
        const int cell_x = static_cast<int>(i % kRasterWidth) / kCellPixelWidth;
        const int cell_y = static_cast<int>(i / kRasterWidth) / kCellPixelHeight;
        if (cursor.visible && cell_x == cursor.x && cell_y == cursor.y) continue;
        if (got[i] != want[i]) ++*mismatches;
      }
      if (*mismatches == 0) break;
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return got;
  }

  XvfbDisplay display_;
  std::string dir_;
};

TEST_F(WindowEndToEndTest, ShowsTheFirstScreenAndEndsWithTheBanner) {
  HeadlessApp expected;
  auto kordex = StartWindow();
  int mismatches = 0;
  const std::vector<uint32_t> shot =
      WaitForScreen(expected.Screen().Image(), expected.Screen().Cursor(), &mismatches);
  if (!shot.empty()) WritePng(ArtefactPath("first-screen.png"), shot, 720, 400);
  EXPECT_EQ(mismatches, 0) << "pixels differing from the first screen";

  // The cursor blinks on its own: within a few seconds (a loaded machine may
  // hold the program up) its scan line 13 shows both the cell's foreground
  // and its background.
  const platform::CursorState cursor = expected.Screen().Cursor();
  ASSERT_TRUE(cursor.visible);
  const platform::ScreenCell cell =
      expected.Screen().Image()[static_cast<size_t>(cursor.y * platform::kScreenWidth + cursor.x)];
  const size_t line = static_cast<size_t>(cursor.y * kCellPixelHeight + 13) * kRasterWidth +
                      static_cast<size_t>(cursor.x * kCellPixelWidth + 1);
  std::set<uint32_t> colours;
  for (const auto end = std::chrono::steady_clock::now() + 5s;
       std::chrono::steady_clock::now() < end && colours.size() < 2;) {
    const std::vector<uint32_t> now = display_.Pixels();
    if (!now.empty()) colours.insert(now[line]);
    std::this_thread::sleep_for(30ms);
  }
  EXPECT_EQ(colours, (std::set<uint32_t>{platform::kVgaPalette[cell.attr & 0x0F],
                                         platform::kVgaPalette[cell.attr >> 4]}));

  kill(kordex->Pid(), SIGTERM);
  EXPECT_EQ(kordex->Wait(5s), 0);
  const std::string out = kordex->Output();
  EXPECT_TRUE(out.size() >= std::strlen(kBannerLine) &&
              out.substr(out.size() - std::strlen(kBannerLine)) == kBannerLine)
      << out;
}

TEST_F(WindowEndToEndTest, SongCellsShowTheScreenFontGlyphsInTheirColours) {
  const std::string song = dir_ + "/FRETS.KDX";
  {
    HeadlessApp maker;
    TTablatureView& view = maker.View();
    EditorDocument& doc = maker.Document();
    TrackCells& cells = *doc.Cells[1];
    cells[0].Fret[2] = kFretBase + 5;
    cells[1].Fret[2] = kFretBase + 12;
    cells[2].Fret[3] = kFretBase + 24;
    doc.ColumnFlags[4] = static_cast<uint8_t>(cfRepeat | (3 << 4));
    ASSERT_TRUE(SaveDocumentFile(view.Document, song).saved);
  }
  HeadlessApp expected;
  OpenDocumentAt(expected.App(), song, TextTabs::kAsk);
  expected.Run();
  const platform::ScreenImage& image = expected.Screen().Image();

  auto kordex = StartWindow(song);
  int mismatches = 0;
  const std::vector<uint32_t> shot = WaitForScreen(image, expected.Screen().Cursor(), &mismatches);
  ASSERT_FALSE(shot.empty());
  WritePng(ArtefactPath("song.png"), shot, 720, 400);
  EXPECT_EQ(mismatches, 0) << "pixels differing from the song's screen";

  // Each glyph of interest, wherever the view put it, drawn bit for bit from
  // the font: foreground where a bit is set, background elsewhere and in the
  // ninth column.
  const std::set<uint8_t> wanted = {133, 140, 152, 131, 160, 161, 162, 163, 164};
  std::set<uint8_t> seen;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const platform::ScreenCell cell = image[static_cast<size_t>(y * platform::kScreenWidth + x)];
      if (wanted.count(cell.ch) == 0 || y == 0 || y == 24) continue;
      seen.insert(cell.ch);
      const uint32_t fg = platform::kVgaPalette[cell.attr & 0x0F];
      const uint32_t bg = platform::kVgaPalette[cell.attr >> 4];
      for (int row = 0; row < kCellPixelHeight; ++row) {
        for (int col = 0; col < kCellPixelWidth; ++col) {
          const bool set = col < 8 && (platform::ScreenFont[cell.ch][row] & (0x80 >> col)) != 0;
          const uint32_t pixel =
              shot[static_cast<size_t>(y * kCellPixelHeight + row) * kRasterWidth +
                   static_cast<size_t>(x * kCellPixelWidth + col)];
          ASSERT_EQ(pixel, set ? fg : bg) << "code " << int(cell.ch) << " at cell " << x << "," << y
                                          << " pixel " << col << "," << row;
        }
      }
    }
  }
  EXPECT_EQ(seen, wanted);
  // Frets in light green and the repeat count in yellow, on blue.
  const auto attr_of = [&image](uint8_t ch) {
    for (const platform::ScreenCell& cell : image) {
      if (cell.ch == ch) return cell.attr;
    }
    return uint8_t{0};
  };
  EXPECT_EQ(attr_of(140), 0x1A);
  EXPECT_EQ(attr_of(131), 0x1E);

  kill(kordex->Pid(), SIGTERM);
  EXPECT_EQ(kordex->Wait(5s), 0);
}

// Keys typed into the window reach the editor, the title names the song, and
// closing the window asks "Save first?" as Alt+X does.
TEST_F(WindowEndToEndTest, TypedFretShowsAndClosingTheWindowIsAltX) {
  auto kordex = StartWindow();
  XInput x(display_.Name());
  ASSERT_TRUE(x.FindWindow("Kordex"));
  HeadlessApp first;
  int mismatches = 0;
  WaitForScreen(first.Screen().Image(), first.Screen().Cursor(), &mismatches);
  ASSERT_EQ(mismatches, 0);
  EXPECT_EQ(x.Title(), "Kordex - Untitled");

  x.Key(XK_Down);
  x.Key(XK_Down);
  x.Key(XK_5);
  HeadlessApp typed;
  typed.Screen().PushKey(kb::Down);
  typed.Screen().PushKey(kb::Down);
  typed.Screen().PushKey(kb::ForChar('5'));
  typed.Run();
  std::vector<uint32_t> shot =
      WaitForScreen(typed.Screen().Image(), typed.Screen().Cursor(), &mismatches);
  if (!shot.empty()) WritePng(ArtefactPath("typed-fret.png"), shot, 720, 400);
  EXPECT_EQ(mismatches, 0) << "pixels differing after typing 5";

  // A click in the middle of a cell (column 20, row 5: string G) puts the
  // cursor there, as the same click does on the headless screen.
  x.Click(20 * 9 + 4, 5 * 16 + 8);
  typed.Screen().PushClick(20, 5);
  typed.Run();
  shot = WaitForScreen(typed.Screen().Image(), typed.Screen().Cursor(), &mismatches);
  EXPECT_EQ(mismatches, 0) << "pixels differing after the click";
  ASSERT_TRUE(typed.Screen().Cursor().visible);
  EXPECT_EQ(typed.Screen().Cursor().x, 20);
  EXPECT_EQ(typed.Screen().Cursor().y, 5);

  // Alt+Enter: full screen shows the screen in the 4:3 shape of a VGA
  // monitor (533 x 400 on this 720 x 400 display, black bands at the sides);
  // again: the window, pixel for pixel as before.
  x.KeyWith(XK_Alt_L, Mod1Mask, XK_Return);
  bool banded = false;
  for (const auto end = std::chrono::steady_clock::now() + 5s;
       !banded && std::chrono::steady_clock::now() < end;) {
    const std::vector<uint32_t> now = display_.Pixels();
    banded = !now.empty() && now[200 * kRasterWidth + 10] == 0 &&
             now[200 * kRasterWidth + 709] == 0 && now[200 * kRasterWidth + 360] != 0;
    std::this_thread::sleep_for(20ms);
  }
  shot = display_.Pixels();
  if (!shot.empty()) WritePng(ArtefactPath("full-screen.png"), shot, 720, 400);
  EXPECT_TRUE(banded) << "no 4:3 picture after Alt+Enter";
  x.KeyWith(XK_Alt_L, Mod1Mask, XK_Return);
  WaitForScreen(typed.Screen().Image(), typed.Screen().Cursor(), &mismatches);
  EXPECT_EQ(mismatches, 0) << "pixels differing after leaving full screen";

  x.Close();
  typed.Screen().PushKey(kb::AltX);
  typed.Screen().Pause();
  typed.Run();
  ASSERT_FALSE(typed.Screen().Shots().empty());
  const ScreenShot& question = typed.Screen().Shots().back();
  ASSERT_TRUE(question.Shows("Save first?"));
  shot = WaitForScreen(question.image, platform::CursorState{}, &mismatches);
  if (!shot.empty()) WritePng(ArtefactPath("save-first.png"), shot, 720, 400);
  EXPECT_EQ(mismatches, 0) << "pixels differing from the Save first? question";

  x.Key(XK_n);
  EXPECT_EQ(kordex->Wait(5s), 0) << kordex->Errors();
  EXPECT_NE(kordex->Output().find(kBannerLine), std::string::npos) << kordex->Output();
}

// The X server dies while a modified song is open: the recovery copy is
// written before the editor ends.
TEST_F(WindowEndToEndTest, ALostDisplayKeepsTheModifiedSong) {
  const std::string song = dir_ + "/LOST.KDX";
  {
    HeadlessApp maker;
    maker.Document().Cells[1]->at(0).Fret[2] = kFretBase + 7;
    ASSERT_TRUE(SaveDocumentFile(maker.Document(), song).saved);
  }
  HeadlessApp typed;
  OpenDocumentAt(typed.App(), song, TextTabs::kAsk);
  typed.Screen().PushKey(kb::Down);
  typed.Screen().PushKey(kb::ForChar('5'));
  typed.Run();

  auto kordex = StartWindow(song);
  {
    // The test's own connection closes before the server goes.
    XInput x(display_.Name());
    ASSERT_TRUE(x.FindWindow("Kordex"));
    x.Key(XK_Down);
    x.Key(XK_5);
  }
  int mismatches = 0;
  WaitForScreen(typed.Screen().Image(), typed.Screen().Cursor(), &mismatches);
  ASSERT_EQ(mismatches, 0) << "the fret was not typed";

  display_.Kill();
  EXPECT_EQ(kordex->Wait(10s), 1);
  EXPECT_NE(kordex->Errors().find("Kordex lost the connection to its display."), std::string::npos)
      << kordex->Errors();
  const std::string copy = song + ".recovered.KDX";
  ASSERT_TRUE(std::filesystem::is_regular_file(copy)) << kordex->Errors();
  TabDocument kept;
  InitFreshDocument(kept);
  ASSERT_EQ(LoadDocumentFile(kept, copy).status, OpenStatus::Opened);
  for (int string = 0; string < 6; ++string) {
    EXPECT_EQ(kept.CellAt(1, 1).Fret[string], typed.Document().CellAt(1, 1).Fret[string])
        << "string " << string << " of column 1, where 5 was typed";
  }
}

// The refusal goes to standard error with its reason on the next line.
TEST(WindowRefusalTest, NoDisplayGivesTheDisplayCheckMessage) {
  for (const char* display : {"", ":9999"}) {
    std::vector<std::string> env = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", kLeakSuppressions};
    env.push_back(display[0] == '\0' ? std::string("DISPLAY") : std::string("DISPLAY=") + display);
    KordexProcess kordex({KORDEX_BINARY, "--window"}, env);
    EXPECT_EQ(kordex.Wait(10s), 1) << display;
    EXPECT_EQ(kordex.Output(), "") << display;
    const std::string reason = display[0] == '\0' ? "no DISPLAY or WAYLAND_DISPLAY for --window\n"
                                                  : "the window cannot open: ";
    EXPECT_TRUE(kordex.Errors().starts_with("Kordex requires a VGA.\n" + reason))
        << display << ": " << kordex.Errors();
  }
}

}  // namespace
}  // namespace kordex_test
