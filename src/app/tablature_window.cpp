// The tablature window's construction, title and scroll-bar handling.
#include "app/tablature_window.h"

#include <algorithm>
#include <cstring>

#include "app/commands.h"
#include "app/file_names.h"
#include "document/indicator_view.h"
#include "document/tablature_view.h"
#include "framework/frame.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "os/printable_text.h"

namespace {

constexpr int kColumnPageStep = 16;

}  // namespace

TTablatureWindow::TTablatureWindow(PlaybackState& playback)
    : TWindow(TRect(0, 0, 80, 23), "Untitled", wnNoNumber) {
  SetTitleText("Untitled");
  title = TitleBuffer.data();
  flags = wfMove;
  palette = WindowPalette::Blue;
  helpCtx = hcTablature;

  View = new TTablatureView(TRect(1, 1, 79, 22), playback);
  Insert(View);
  View->TrackIndicator = new TIndicatorView(TRect(2, 22, 12, 23));
  Insert(View->TrackIndicator);
  View->BarIndicator = new TIndicatorView(TRect(14, 22, 24, 23));
  Insert(View->BarIndicator);
  View->HScrollBar = new TScrollBar(TRect(26, 22, 78, 23));
  View->HScrollBar->SetStep(kColumnPageStep);
  Insert(View->HScrollBar);
  View->VScrollBar = new TScrollBar(TRect(79, 1, 80, 22));
  Insert(View->VScrollBar);
  View->Select();
}

void TTablatureWindow::SetTitleText(const std::string& text) {
  // The song's title and file name may hold control characters: both the
  // frame and the desktop's title bar show them as '?'.
  const std::string shown = platform::PrintableText(text);
  const size_t n = std::min(shown.size(), kTitleBufferSize - 1);
  std::memcpy(TitleBuffer.data(), shown.data(), n);
  TitleBuffer[n] = '\0';
  // A desktop window shows the song's title too.
  if (TProgram::application != nullptr) {
    TProgram::application->Backend()->SetTitle(
        platform::PrintableText(text, platform::TextEncoding::kUtf8));
  }
}

void TTablatureWindow::UpdateTitle() {
  const std::string name = FileName.empty() ? std::string("Untitled") : NameAndExt(FileName);
  SetTitleText(View->Title.empty() ? name : View->Title + " - " + name);
  DrawView();
  if (frame != nullptr) frame->DrawView();
}

void TTablatureWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged && !View->Drawing) {
    View->FollowScrollBars();
  }
}
