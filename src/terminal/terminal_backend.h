// The screen back end for a text terminal (ncursesw): draws the screen's
// cells, reads the keyboard and mouse as raw bytes through the KeyDecoder,
// and puts the terminal back as it was at every way out. The screen is the
// whole terminal (from 80 x 24, capped at kMaxScreenWidth x kMaxScreenHeight,
// the rest blank), or the classic 80 x 25 drawn centred.
#pragma once

#include <bitset>

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

#include "screen/backend.h"
#include "screen/cell_look.h"
#include "screen/glyphs.h"
#include "screen/key_decoder.h"
#include "terminal/circled_font_question.h"

struct screen;

namespace platform {

// How much of the terminal the screen takes.
enum class TerminalScreen {
  kClassic,  // 80 x 25, centred in a larger terminal
  kFull,     // the terminal's own size, from 80 x 24 up to the cap
};

class TerminalBackend : public Backend {
 public:
  struct CreateResult {
    std::unique_ptr<TerminalBackend> backend;  // null when the terminal cannot be used
    std::string error;                         // why not
  };

  // Takes over the terminal: full-screen, raw keys, mouse reports and
  // bracketed paste on. Fails (as a value) without a terminal, without
  // colours, or while another TerminalBackend is alive; an error may hold a
  // second line, the reason.
  static CreateResult Create(TerminalScreen screen = TerminalScreen::kClassic);

  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // The screen's size: 80 x 25 for the classic screen, else the terminal's
  // size cut to the cap. While the terminal is too small, the last size that
  // fitted.
  ScreenSize Size() const override { return size_; }
  void Present(const ScreenImage& image, const CursorState& cursor) override;
  std::optional<InputEvent> WaitEvent(std::optional<Clock::time_point> deadline) override;
  void Suspend() override;
  void Resume() override;
  ShellResult RunShell() override;
  // Sends the OSC 52 sequence once (clipboard_sequence.h); a text too long for
  // it is not sent.
  void CopyToClipboard(const std::string& text) override;

  // The circled-number choice: the terminal draws U+3251 one cell wide, so
  // frets 21 to 24 show as circled numbers. False (the safe glyphs) until the
  // terminal's answer arrives, unless an answer for this terminal type was
  // remembered from an earlier run (terminal_answers.h).
  bool CircledNumbersFit() const { return circled_numbers_fit_; }
  // The fret glyph style in use: the chosen one, else the fonts' (plain until
  // fontconfig's answer at a first start, StartingFretStyle).
  FretStyle Frets() const { return fret_style_; }
  // The terminal's size in cells.
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  TerminalBackend() = default;
  bool Start(std::string* error);
  void SetUpColours();
  // The colour pair of a foreground and background (VGA numbers), made on first use.
  int PairFor(int foreground, int background);
  void ApplyRawMode();
  // Asks the terminal how wide it draws U+3251 without waiting: the answer
  // comes in with the keys (TakeProbeAnswer).
  void AskCircledNumbers();
  // The fret style of this start (circled_font_question.h for the fonts).
  FretStyle StartingFretStyle();
  void TakeFontAnswer();
  void TakeProbeAnswer(int64_t now_ms);
  void Redraw();
  void DrawCell(int x, int y, const ScreenCell& cell);
  void DrawNotice();
  void PlaceCursor();
  void HandleResize();
  void TakeTerminalSize();
  bool TooSmall() const;
  // The terminal cell of the screen's top-left cell (the classic screen is
  // centred).
  int OffsetX() const;
  int OffsetY() const;
  // Reads what stdin holds into the decoder; false at end of input.
  bool ReadInput(int64_t now_ms);
  std::optional<InputEvent> NextDecoded();

  screen* screen_ = nullptr;
  termios original_termios_{};
  GlyphTable glyphs_{};
  FretStyle fret_style_ = FretStyle::Circled;
  TerminalAbilities abilities_{};
  bool circled_numbers_fit_ = false;
  bool probe_pending_ = false;
  std::unique_ptr<CircledFontQuestion> font_question_;  // while fontconfig is asked
  // fontconfig is to be asked once the first screen is out: starting its
  // program would hold up that screen.
  bool font_question_due_ = false;
  int64_t probe_give_up_ms_ = 0;  // after this a report is a key again
  std::string term_;
  bool sixteen_colours_ = false;
  int pair_count_ = 0;
  std::bitset<257> pair_ready_;  // the colour pairs made so far (pair 0 is the terminal's)
  TerminalScreen screen_kind_ = TerminalScreen::kClassic;
  int columns_ = 0;
  int rows_ = 0;
  ScreenSize size_{};
  ScreenImage image_{};  // the latest image the program presented
  CursorState cursor_{};
  bool have_image_ = false;
  ScreenImage shown_{};  // what the terminal shows now
  bool shown_valid_ = false;
  bool notice_shown_ = false;
  int cursor_visibility_ = -1;
  bool suspended_ = false;
  bool input_closed_ = false;
  KeyDecoder decoder_;
  std::string_view keys_on_;   // asks for unambiguous keys ("" where not asked)
  std::string_view keys_off_;  // gives them back
};

}  // namespace platform
