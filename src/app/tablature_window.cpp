// The tablature window's construction, title and scroll-bar handling.
#include "app/tablature_window.h"

#include <algorithm>
#include <cstring>

#include "app/commands.h"
#include "app/file_names.h"
#include "document/model/editor_document.h"
#include "document/tablature_view.h"
#include "document/tablature_window_layout.h"
#include "framework/desktop.h"
#include "framework/frame.h"
#include "framework/program.h"
#include "os/printable_text.h"

namespace {

// The whole desktop (80 x 23 on an 80 x 25 screen).
TRect DesktopExtent() {
  TProgram* app = TProgram::application;
  if (app == nullptr || app->deskTop == nullptr) return TRect(0, 0, 80, 23);
  return app->deskTop->GetExtent();
}

}  // namespace

TTablatureWindow::TTablatureWindow(EditorDocument& document, PlaybackState& playback)
    : TWindow(DesktopExtent(), "Untitled", wnNoNumber), Document(document) {
  SetTitleText("Untitled");
  title = TitleBuffer.data();
  flags = wfMove;
  palette = WindowPalette::Blue;
  helpCtx = hcTablature;

  View = new TTablatureView(TRect(1, 1, size.x - 1, size.y - 1), document, playback);
  InsertTablatureView(*this, View);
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
  const std::string& file = Document.FileName;
  const std::string name = file.empty() ? std::string("Untitled") : NameAndExt(file);
  SetTitleText(Document.Title.empty() ? name : Document.Title + " - " + name);
  DrawView();
  if (frame != nullptr) frame->DrawView();
}

void TTablatureWindow::ShowReplacedSong() {
  UpdateTitle();
  View->Redraw();
}

void TTablatureWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  // The view moves its own scroll bars while it draws, and those broadcasts arrive here too.
  // Without the Drawing test they would be taken for the user's and move the cursor.
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged && !View->Drawing) {
    View->FollowScrollBars();
  }
}
