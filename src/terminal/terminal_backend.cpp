// The terminal back end. ncurses only draws: it keeps its own copy of the
// screen and sends the fewest bytes. Input bypasses it: raw bytes from stdin
// go to the KeyDecoder, signals arrive through the self-pipe, and one ppoll
// waits on both with the earliest deadline, so an idle editor uses no CPU.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include "terminal/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "os/shell.h"
#include "screen/clipboard_sequence.h"
#include "screen/terminal_answers.h"
#include "terminal/circled_font_question.h"
#include "terminal/terminal_info.h"
#include "terminal/terminal_signals.h"

namespace platform {
namespace {

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// Bracketed paste: a paste arrives between markers, as one text, and not as
// the hundreds of keys it would spell.
constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";
// Unambiguous keys: xterm's modifyOtherKeys at level 2 and the kitty keyboard
// protocol's disambiguation flag (a terminal that knows neither ignores
// both); turned off again by resetting the one and popping the other.
constexpr std::string_view kKeysOn = "\x1b[>4;2m\x1b[>1u";
constexpr std::string_view kKeysOff = "\x1b[<u\x1b[>4m";
constexpr std::string_view kSmallNotice = "Kordex needs a terminal of at least 80 x 25 characters.";
constexpr std::string_view kSmallNoticeFull =
    "Kordex needs a terminal of at least 80 x 24 characters.";
// How long the answer to the circled-number question is waited for in the
// background: ESC [ 1 ; 2 R is also Shift+F3, so the keys can be told from
// the answer only while it is awaited.
constexpr int64_t kProbeTimeoutMs = 3000;
// How long fontconfig may take to say whether a font draws the circled frets.
constexpr auto kFontQuestionTimeout = std::chrono::seconds(3);

bool g_backend_alive = false;

int64_t ToMs(Clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

void WriteRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// VGA colour numbers put blue in bit 0 and red in bit 2; curses the reverse.
int CursesColour(int vga) {
  return ((vga & 1) << 2) | (vga & 2) | ((vga & 4) >> 2) | (vga & 8);
}

// ncursesw needs a UTF-8 locale to send the glyphs; take the user's when it
// is one, else the built-in C.UTF-8.
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

TerminalBackend::CreateResult TerminalBackend::Create(TerminalScreen screen) {
  CreateResult result;
  if (g_backend_alive) {
    result.error = "The terminal is already in use.";
    return result;
  }
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend());
  backend->screen_kind_ = screen;
  if (backend->Start(&result.error)) result.backend = std::move(backend);
  return result;
}

bool TerminalBackend::Start(std::string* error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    const bool input = isatty(STDIN_FILENO) != 0;
    const bool output = isatty(STDOUT_FILENO) != 0;
    *error = "Kordex needs a terminal.\n";
    *error += input    ? "standard output is not a terminal"
              : output ? "standard input is not a terminal"
                       : "standard input and output are not a terminal";
    return false;
  }
  if (!TerminalHasColours()) {
    *error = "The terminal cannot show colours.";
    return false;
  }
  tcgetattr(STDIN_FILENO, &original_termios_);
  UseUtf8Locale();
  // Handlers go in before ncurses starts, so it keeps its hands off them.
  if (!terminal_signals::Install(STDOUT_FILENO, original_termios_)) {
    *error = std::strerror(errno);
    return false;
  }
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    terminal_signals::Uninstall();
    *error = "The terminal cannot be used.";
    return false;
  }
  g_backend_alive = true;
  set_term(screen_);
  // The Linux console has neither protocol and may misread the requests.
  const char* term = std::getenv("TERM");
  term_ = term != nullptr ? term : "";
  keys_on_ = term != nullptr && std::strcmp(term, "linux") == 0 ? "" : kKeysOn;
  keys_off_ = keys_on_.empty() ? "" : kKeysOff;
  std::string restore(keys_off_);
  restore += kPasteOff;
  restore += kMouseOff;
  restore += TerminfoString("sgr0", "\x1b[0m");
  restore += TerminfoString("cnorm", "\x1b[?25h");
  restore += TerminfoString("rmcup", "\x1b[?1049l");
  terminal_signals::SetRestoreSequence(restore);
  ApplyRawMode();
  SetUpColours();
  getmaxyx(stdscr, rows_, columns_);
  TakeTerminalSize();
  erase();
  refresh();
  terminal_signals::SetRestoreArmed(true);
  fret_style_ = StartingFretStyle();
  // The plain style never draws a circled number: no need to ask. Otherwise
  // (or while the fonts may still call for circled numbers) the first screen
  // goes out at once, with the remembered answer or the safe glyphs, and the
  // terminal's answer comes in with the keys.
  if (fret_style_ == FretStyle::Circled || font_question_due_) {
    if (const std::optional<bool> remembered = RememberedCircledFit(term_)) {
      circled_numbers_fit_ = *remembered;
    } else {
      AskCircledNumbers();
    }
  }
  glyphs_ = BuildGlyphTable(circled_numbers_fit_, fret_style_);
  WriteRaw(kMouseOn);
  WriteRaw(kPasteOn);
  WriteRaw(keys_on_);
  clearok(curscr, TRUE);
  return true;
}

TerminalBackend::~TerminalBackend() {
  if (screen_ == nullptr) return;
  if (!suspended_) {
    WriteRaw(keys_off_);
    WriteRaw(kPasteOff);
    WriteRaw(kMouseOff);
    endwin();
  }
  terminal_signals::SetRestoreArmed(false);
  delscreen(screen_);
  tcsetattr(STDIN_FILENO, TCSANOW, &original_termios_);
  terminal_signals::Uninstall();
  g_backend_alive = false;
}

// Keys only: no signals from Ctrl+C/Z/\, no flow control from Ctrl+S/Q, no
// Ctrl+V/O handling by the line discipline, Enter as CR.
void TerminalBackend::ApplyRawMode() {
  raw();
  noecho();
  nonl();
  termios mode{};
  tcgetattr(STDIN_FILENO, &mode);
  mode.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  mode.c_lflag &= ~(ISIG | ICANON | IEXTEN | ECHO | ECHONL);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  def_prog_mode();
}

// One colour pair per attribute: 16 x 16 needs the extended pair calls, as
// COLOR_PAIR() holds 8 bits. With 8 colours, bright foregrounds become bold
// and bright backgrounds lose their brightness.
void TerminalBackend::SetUpColours() {
  start_color();
  sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS > 256;
  // ncv lists the attributes that cannot go with colour; bit 1 is underline.
  const int no_colour_video = tigetnum(const_cast<char*>("ncv"));
  abilities_.sixteen_colours = sixteen_colours_;
  abilities_.underline_with_colour = no_colour_video < 0 || (no_colour_video & 2) == 0;
  pair_count_ = COLOR_PAIRS;
  pair_ready_.reset();
}

// Each pair is made the first time a cell needs it: a screen uses a dozen
// of the 256, and making a pair costs ncurses a search tree entry.
int TerminalBackend::PairFor(int foreground, int background) {
  const int shades = sixteen_colours_ ? 16 : 8;
  const int pair = 1 + background * shades + foreground;
  if (pair >= pair_count_) return 0;
  if (!pair_ready_[static_cast<size_t>(pair)]) {
    init_extended_pair(pair, CursesColour(foreground), CursesColour(background));
    pair_ready_[static_cast<size_t>(pair)] = true;
  }
  return pair;
}

// Chosen, else the fonts' remembered answer, else plain while fontconfig is
// asked in the background; a session from another machine is plain and asks
// nothing, its terminal drawing with that machine's fonts.
FretStyle TerminalBackend::StartingFretStyle() {
  if (const std::optional<FretStyle> chosen = FretStyleChoice()) return *chosen;
  const char* ssh = std::getenv("SSH_CONNECTION");
  const bool remote = ssh != nullptr && ssh[0] != '\0';
  std::optional<bool> font_installed;
  if (!remote) font_installed = RememberedCircledFont();
  if (!remote && !font_installed) font_question_due_ = true;
  const FretStyle style = FretStyleForFonts(remote, font_installed.value_or(false));
  SetFontsFretStyle(style);
  return style;
}

// fontconfig's answer is kept for the machine; one that could not be had
// leaves the plain style and is asked for again at the next start.
void TerminalBackend::TakeFontAnswer() {
  const FontAnswer answer = font_question_->Answer(Clock::now());
  if (answer == FontAnswer::kPending) return;
  font_question_.reset();
  if (answer == FontAnswer::kUnknown) return;
  const bool installed = answer == FontAnswer::kDraws;
  RememberCircledFont(installed);
  const FretStyle style = FretStyleForFonts(false, installed);
  SetFontsFretStyle(style);
  if (style == fret_style_) return;
  fret_style_ = style;
  glyphs_ = BuildGlyphTable(circled_numbers_fit_, fret_style_);
  if (!suspended_) Redraw();
}

void TerminalBackend::AskCircledNumbers() {
  std::string probe = "\x1b[1;1H";
  AppendUtf8(U'\u3251', &probe);
  probe += "\x1b[6n";
  decoder_.ExpectPositionReport();
  WriteRaw(probe);
  probe_pending_ = true;
  probe_give_up_ms_ = ToMs(Clock::now()) + kProbeTimeoutMs;
}

// The cursor stood one column further after a one-cell glyph. The answer is
// kept for the terminal type; the screen is drawn again only when it changes
// the glyphs.
void TerminalBackend::TakeProbeAnswer(int64_t now_ms) {
  const std::optional<PositionReport> report = decoder_.TakePositionReport();
  if (!report) {
    if (now_ms < probe_give_up_ms_) return;
    decoder_.StopExpectingPositionReport();
    probe_pending_ = false;
    return;
  }
  probe_pending_ = false;
  const bool fits = report->column == 2;
  RememberCircledFit(term_, fits);
  if (fits == circled_numbers_fit_) return;
  circled_numbers_fit_ = fits;
  glyphs_ = BuildGlyphTable(circled_numbers_fit_, fret_style_);
  if (!suspended_) Redraw();
}

bool TerminalBackend::TooSmall() const {
  const int least_rows = screen_kind_ == TerminalScreen::kFull ? kMinScreenHeight : kScreenHeight;
  return columns_ < kMinScreenWidth || rows_ < least_rows;
}

int TerminalBackend::OffsetX() const {
  if (screen_kind_ != TerminalScreen::kClassic) return 0;
  return std::max(0, (columns_ - size_.width) / 2);
}

int TerminalBackend::OffsetY() const {
  if (screen_kind_ != TerminalScreen::kClassic) return 0;
  return std::max(0, (rows_ - size_.height) / 2);
}

// The screen's size for the terminal's: kept while the terminal is too small,
// so that the program's layout waits for a terminal it fits.
void TerminalBackend::TakeTerminalSize() {
  if (screen_kind_ == TerminalScreen::kClassic) {
    size_ = ScreenSize{};
  } else if (!TooSmall()) {
    size_ = CappedScreenSize(columns_, rows_);
  }
}

// An image of another size than the screen's (presented before the program
// followed a resize) is drawn as far as the terminal holds it.
void TerminalBackend::Present(const ScreenImage& image, const CursorState& cursor) {
  image_ = image;
  cursor_ = cursor;
  have_image_ = true;
  if (suspended_) return;
  if (TooSmall()) {
    if (!notice_shown_) DrawNotice();
    return;
  }
  if (!shown_valid_ || shown_.Size() != image.Size()) {
    erase();
    shown_valid_ = false;
  }
  const int left = OffsetX();
  const int top = OffsetY();
  const int width = std::min(image.Width(), columns_ - left);
  const int height = std::min(image.Height(), rows_ - top);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const ScreenCell& cell = image.At(x, y);
      if (!shown_valid_ || shown_.At(x, y) != cell) DrawCell(left + x, top + y, cell);
    }
  }
  shown_ = image;
  shown_valid_ = true;
  PlaceCursor();
  refresh();
}

void TerminalBackend::Redraw() {
  shown_valid_ = false;
  notice_shown_ = false;
  clearok(curscr, TRUE);
  if (have_image_) {
    Present(image_, cursor_);
  } else if (TooSmall()) {
    DrawNotice();
  }
}

void TerminalBackend::DrawCell(int x, int y, const ScreenCell& cell) {
  const CellLook look = LookOfCell(cell, glyphs_, fret_style_, abilities_);
  int pair = PairFor(look.foreground, look.background);
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.underline) attributes |= A_UNDERLINE;
  const wchar_t text[2] = {static_cast<wchar_t>(look.ch), L'\0'};
  cchar_t shown{};
  setcchar(&shown, text, attributes, 0, &pair);
  mvadd_wch(y, x, &shown);
}

void TerminalBackend::DrawNotice() {
  erase();
  const std::string_view notice =
      screen_kind_ == TerminalScreen::kFull ? kSmallNoticeFull : kSmallNotice;
  std::vector<std::string> notice_lines;
  std::string line;
  size_t start = 0;
  const size_t width = static_cast<size_t>(std::max(columns_, 1));
  while (start < notice.size()) {  // word wrap to the terminal's width
    size_t end = notice.find(' ', start);
    if (end == std::string_view::npos) end = notice.size();
    const std::string word(notice.substr(start, end - start));
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      notice_lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  notice_lines.push_back(line);
  const int top = std::max(0, (rows_ - static_cast<int>(notice_lines.size())) / 2);
  for (size_t i = 0; i < notice_lines.size() && top + static_cast<int>(i) < rows_; ++i) {
    const std::string text = notice_lines[i].substr(0, width);
    const int left = std::max(0, (columns_ - static_cast<int>(text.size())) / 2);
    mvaddnstr(top + static_cast<int>(i), left, text.c_str(), static_cast<int>(text.size()));
  }
  if (cursor_visibility_ != 0) curs_set(0);
  cursor_visibility_ = 0;
  refresh();
  notice_shown_ = true;
  shown_valid_ = false;
}

void TerminalBackend::PlaceCursor() {
  const int x = OffsetX() + cursor_.x;
  const int y = OffsetY() + cursor_.y;
  const bool inside = image_.Contains(cursor_.x, cursor_.y) && x < columns_ && y < rows_;
  const int visibility = cursor_.visible && inside ? 1 : 0;
  if (visibility != cursor_visibility_) curs_set(visibility);
  cursor_visibility_ = visibility;
  if (inside) move(y, x);
}

void TerminalBackend::HandleResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  getmaxyx(stdscr, rows_, columns_);
  TakeTerminalSize();
  if (!suspended_) Redraw();
}

void TerminalBackend::Suspend() {
  if (suspended_) return;
  WriteRaw(keys_off_);
  WriteRaw(kPasteOff);
  WriteRaw(kMouseOff);
  endwin();
  terminal_signals::SetRestoreArmed(false);
  suspended_ = true;
}

void TerminalBackend::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  reset_prog_mode();
  refresh();
  ApplyRawMode();
  WriteRaw(kMouseOn);
  WriteRaw(kPasteOn);
  WriteRaw(keys_on_);
  terminal_signals::SetRestoreArmed(true);
  cursor_visibility_ = -1;
  HandleResize();
}

bool TerminalBackend::ReadInput(int64_t now_ms) {
  char buffer[4096];
  ssize_t got;
  do {
    got = read(STDIN_FILENO, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return got < 0 && errno == EAGAIN;
  // A report that comes too late is read as the key it also spells.
  if (probe_pending_ && now_ms >= probe_give_up_ms_) TakeProbeAnswer(now_ms);
  decoder_.Feed(std::string_view(buffer, static_cast<size_t>(got)), now_ms);
  if (probe_pending_) TakeProbeAnswer(now_ms);
  return true;
}

// While the terminal is too small, keys, pastes and clicks are dropped: the
// user cannot see what they would do. Mouse events only count over the screen
// (the classic one is centred): a press outside it is dropped, a drag or
// release outside it sticks to the nearest edge. Events are stamped when they
// leave the decoder, which is when their bytes were read (or when a lone Esc's
// wait ran out).
std::optional<InputEvent> TerminalBackend::NextDecoded() {
  while (std::optional<InputEvent> event = decoder_.Pop()) {
    event->time = Clock::now();
    if (TooSmall()) continue;
    if (event->kind != InputKind::kMouseDown && event->kind != InputKind::kMouseUp &&
        event->kind != InputKind::kMouseMove) {
      return event;
    }
    event->x -= OffsetX();
    event->y -= OffsetY();
    const bool outside =
        event->x < 0 || event->y < 0 || event->x >= size_.width || event->y >= size_.height;
    if (event->kind == InputKind::kMouseDown && outside) continue;
    event->x = std::clamp(event->x, 0, size_.width - 1);
    event->y = std::clamp(event->y, 0, size_.height - 1);
    return event;
  }
  return std::nullopt;
}

std::optional<InputEvent> TerminalBackend::WaitEvent(std::optional<Clock::time_point> deadline) {
  for (;;) {
    if (std::optional<InputEvent> event = NextDecoded()) return event;
    Clock::time_point now = Clock::now();
    decoder_.Flush(ToMs(now));
    if (std::optional<InputEvent> event = NextDecoded()) return event;

    if (font_question_due_) {
      font_question_due_ = false;
      font_question_ = CircledFontQuestion::Ask(now + kFontQuestionTimeout);
    }
    std::optional<Clock::time_point> wake = deadline;
    if (const std::optional<int64_t> pending_ms = decoder_.PendingDeadlineMs()) {
      const Clock::time_point pending = Clock::time_point(std::chrono::milliseconds(*pending_ms));
      if (!wake || pending < *wake) wake = pending;
    }
    if (font_question_ && (!wake || font_question_->GiveUpAt() < *wake)) {
      wake = font_question_->GiveUpAt();
    }
    timespec timeout{};
    if (wake) {
      const auto left = std::max(Clock::duration::zero(), *wake - now);
      const auto left_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      timeout.tv_sec = static_cast<time_t>(left_ns / 1000000000);
      timeout.tv_nsec = static_cast<long>(left_ns % 1000000000);
    }
    pollfd fds[3] = {{terminal_signals::WakeFd(), POLLIN, 0},
                     {input_closed_ ? -1 : STDIN_FILENO, POLLIN, 0},
                     {font_question_ ? font_question_->Fd() : -1, POLLIN, 0}};
    const int ready = ppoll(fds, 3, wake ? &timeout : nullptr, nullptr);
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (font_question_) TakeFontAnswer();

    if (ready > 0 && (fds[0].revents & POLLIN)) {
      char bytes[64];
      bool resize = false;
      bool terminate = false;
      ssize_t got;
      while ((got = read(fds[0].fd, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
          resize = resize || bytes[i] == terminal_signals::kResizeByte;
          terminate = terminate || bytes[i] == terminal_signals::kTerminateByte;
        }
      }
      if (resize) HandleResize();
      if (terminate) return InputEvent{InputKind::kTerminate, 0, 0, 0, 0};
      if (resize) return InputEvent{InputKind::kResize, 0, 0, 0, 0};
    }
    if (ready > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (!ReadInput(ToMs(Clock::now()))) {
        input_closed_ = true;  // the terminal went away
        return InputEvent{InputKind::kTerminate, 0, 0, 0, 0};
      }
      continue;
    }
    if (deadline && Clock::now() >= *deadline && !decoder_.HasEvent()) {
      decoder_.Flush(ToMs(Clock::now()));
      if (std::optional<InputEvent> event = NextDecoded()) return event;
      return std::nullopt;
    }
  }
}

void TerminalBackend::CopyToClipboard(const std::string& text) {
  if (suspended_) return;
  if (const std::optional<std::string> sequence = ClipboardSequence(text)) WriteRaw(*sequence);
}

ShellResult TerminalBackend::RunShell() {
  return platform::RunShell();
}

}  // namespace platform
