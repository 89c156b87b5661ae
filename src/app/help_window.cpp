// The Help window: a frame titled "Help", the text view and its scroll bar.
#include "app/help_window.h"

#include <algorithm>

#include "app/key_help.h"
#include "framework/commands.h"
#include "framework/desktop.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "screen/key_codes.h"

// The bar runs from 0 to LastTop(), so its value is directly the index of the top line. A page is
// one row less than the height, which keeps one line in view across a page step.
THelpTextView::THelpTextView(const TRect& bounds, TScrollBar* v_scroll_bar,
                             std::vector<std::string> lines)
    : TView(bounds), v_scroll_bar_(v_scroll_bar), lines_(std::move(lines)) {
  options |= ofSelectable;
  // Changes of the scroll bar arrive as broadcasts; without this bit HandleEvent would not see
  // them.
  eventMask |= evBroadcast;
  growMode = gfGrowHiY;
  if (v_scroll_bar_ != nullptr) {
    v_scroll_bar_->SetParams(0, 0, LastTop(), std::max(1, size.y - 1), 1);
  }
}

void THelpTextView::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // A taller view has a smaller LastTop(): with 60 lines, going from 21 to 31 rows lowers it from
  // 39 to 29, so a top line of 35 has to drop to 29.
  top_ = std::clamp(top_, 0, LastTop());
  if (v_scroll_bar_ != nullptr) {
    v_scroll_bar_->SetParams(top_, 0, LastTop(), std::max(1, size.y - 1), 1);
  }
}

// The highest top line that still fills the view; 0 when the whole text fits.
int THelpTextView::LastTop() const {
  return std::max(0, static_cast<int>(lines_.size()) - size.y);
}

// Every scroll, by key or by bar, goes through here, which keeps top_ in range and the bar in step
// with it.
void THelpTextView::ScrollTo(int top) {
  top = std::clamp(top, 0, LastTop());
  if (top == top_) return;
  // Stored before the bar is set: a change broadcast from the bar then comes back with the same
  // value and stops at the check above.
  top_ = top;
  if (v_scroll_bar_ != nullptr && v_scroll_bar_->value != top_) v_scroll_bar_->SetValue(top_);
  DrawView();
}

void THelpTextView::Draw() {
  const uint8_t attr = GetColor(ThemeColor::StaticText);
  for (int y = 0; y < size.y; ++y) {
    const size_t index = static_cast<size_t>(top_ + y);
    std::string text = index < lines_.size() ? lines_[index] : std::string();
    // Pads or cuts the line to the exact width, so each row overwrites what was there before; rows
    // past the end of the text become blanks.
    text.resize(static_cast<size_t>(size.x), ' ');
    WriteStr(0, y, text, attr);
  }
}

void THelpTextView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evKeyDown) {
    const int page = std::max(1, size.y - 1);
    switch (event.keyDown.keyCode) {
      case kb::Up:
        ScrollTo(top_ - 1);
        break;
      case kb::Down:
        ScrollTo(top_ + 1);
        break;
      case kb::PgUp:
        ScrollTo(top_ - page);
        break;
      case kb::PgDn:
        ScrollTo(top_ + page);
        break;
      case kb::Home:
      case kb::CtrlHome:
        ScrollTo(0);
        break;
      case kb::End:
      case kb::CtrlEnd:
        ScrollTo(LastTop());
        break;
      default:
        // Leaves without clearing the event, so that keys such as Esc remain available to the
        // window.
        return;
    }
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.infoPtr == v_scroll_bar_ &&
             v_scroll_bar_ != nullptr && event.message.command == cmScrollBarChanged) {
    ScrollTo(v_scroll_bar_->value);
  }
}

namespace {

// The whole desktop of an 80 x 25 screen; on a lower one (80 x 24) the
// window is as high as the desktop.
constexpr int kHelpWidth = 80;
constexpr int kHelpHeight = 23;

// Takes the smaller of the two heights: 22 rows of desktop give a window of 22, 40 rows give 23.
int HelpHeightFor(const TView* desktop) {
  return desktop != nullptr ? std::min(kHelpHeight, desktop->size.y) : kHelpHeight;
}

}  // namespace

THelpWindow::THelpWindow(std::vector<std::string> lines)
    : TDialog(
          TRect(0, 0, kHelpWidth,
                HelpHeightFor(TProgram::application ? TProgram::application->deskTop : nullptr)),
          "Help") {
  options |= ofCentered;
  const int h = size.y;
  auto* bar = new TScrollBar(TRect(78, 1, 79, h - 1));
  Insert(bar);
  Text = new THelpTextView(TRect(2, 1, 77, h - 1), bar, std::move(lines));
  Insert(Text);
  Text->Select();
}

// Only the origin of bounds is used. The width is fixed and the height is worked out again from
// the owner, so the window shrinks with a low desktop and grows back to full height on a higher
// one.
void THelpWindow::ChangeBounds(const TRect& bounds) {
  const int h = owner != nullptr ? HelpHeightFor(owner) : bounds.Height();
  TDialog::ChangeBounds(TRect(bounds.x1, bounds.y1, bounds.x1 + kHelpWidth, bounds.y1 + h));
}

bool CarryOutHelpEvent(TView& handler, TEvent& event) {
  const bool f1 = event.what == evKeyDown && event.keyDown.keyCode == kb::F1;
  const bool command = event.what == evCommand && event.message.command == cmHelp;
  if (!f1 && !command) return false;
  // Cleared before the modal window runs, so the same key or command is not handled again once it
  // closes.
  handler.ClearEvent(event);
  ShowHelpWindow();
  return true;
}

namespace {

HelpFretFont g_fret_font = HelpFretFont::kTerminal;

// Built anew each time the window opens, so in a terminal the legend follows the fret style active
// at that moment; the desktop window's own font uses the circled style regardless.
std::vector<std::string> HelpTextForTheScreen() {
  if (g_fret_font == HelpFretFont::kWindow) return HelpText(platform::FretStyle::Circled, true);
  return HelpText(platform::ActiveFretStyle());
}

}  // namespace

void SetHelpFretFont(HelpFretFont font) {
  g_fret_font = font;
}

void ShowHelpWindow() {
  TProgram* app = TProgram::application;
  if (app == nullptr) return;
  auto* window = new THelpWindow(HelpTextForTheScreen());
  app->ExecView(window);
  // The window is created here and is destroyed here after the modal run has ended.
  Destroy(window);
}
