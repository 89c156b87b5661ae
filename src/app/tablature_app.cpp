// Construction of the application object, its menu bar and status line, and
// the Idle step.
#include "app/tablature_app.h"

#include "app/commands.h"
#include "app/config_file.h"
#include "app/hint_status_line.h"
#include "app/menu_tree.h"
#include "app/playback_commands.h"
#include "app/progress_box.h"
#include "app/warning_dialog.h"
#include "document/model/playback_state.h"
#include "document/tablature_view.h"
#include "framework/menu_bar.h"

TTablatureApp::TTablatureApp(platform::Backend* backend, const platform::HostFacts& host)
    : TApplication(backend) {
  InstallPlaybackStop();
  InitScreenViews();
  DisableCommands({cmStop, cmCopyNotes, cmPasteNotes, cmUndo, cmRedo});
  Window = new TTablatureWindow();
  InsertWindow(Window);
  AllocateClipboard(*Window->View);
  LoadConfig();
  ShowWindows95Warning(*this, host.windows_major);
}

TTablatureApp::~TTablatureApp() {
  if (Window != nullptr) StopPlayback(*Window->View);
}

TMenuBar* TTablatureApp::InitMenuBar(const TRect& bounds) {
  return new TMenuBar(bounds, BuildMenuTree());
}

TStatusLine* TTablatureApp::InitStatusLine(const TRect& bounds) {
  return new THintStatusLine(bounds);
}

void TTablatureApp::Idle() {
  TApplication::Idle();
  if (Playing) {
    PlayStep(*Window->View);
    return;
  }
  DisableCommand(cmStop);
  EnableCommands({cmPlay, cmPlayAll});
}

TTablatureApp* RunningTablatureApp() {
  return dynamic_cast<TTablatureApp*>(TProgram::application);
}
