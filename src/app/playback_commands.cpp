// Playback start and stop. The sound outputs do not exist yet, so every
// configured card fails its detection: starting playback then reports that
// the card does not respond and playback stays stopped, and the playback step
// has nothing to play.
#include "app/playback_commands.h"

#include <string>

#include "app/commands.h"
#include "app/config_file.h"
#include "document/model/playback_state.h"
#include "document/tablature_view.h"
#include "framework/message_box.h"
#include "framework/text_conversions.h"
#include "framework/view.h"
#include "sound/sound_layer.h"

namespace {

// Selects and detects the output of the configured card; false when it does
// not answer (or the card kind is unknown).
bool InitConfiguredOutput() {
  switch (Config.CardKind()) {
    case ckAdlib:
      return SoundInit(sdOPL2, 0);
    case ckSbPro:
      return SoundInit(sdOPL3, 0);
    case ckSbMidi:
      return SoundInit(sdSBMidi, static_cast<uint16_t>(StrToInt("$" + Config.SbMidiPort())));
    case ckMpu401:
      return SoundInit(sdMPU401, static_cast<uint16_t>(StrToInt("$" + Config.MpuPort())));
    default:
      return false;
  }
}

void StopNow(TabDocument&) {
  if (!Playing) return;
  Playing = false;
  TView::DisableCommand(cmStop);
  TView::EnableCommands({cmPlay, cmPlayAll});
}

}  // namespace

void StartPlayback(TTablatureView& view) {
  if (Playing) return;
  if (Config.CardKind() == ckNone) {
    MessageBox(
        "No sound card has been configured. Select Configuration from the File menu to "
        "select one.",
        mfInformation | mfOKButton);
    return;
  }
  if (!InitConfiguredOutput()) {
    MessageBox("Sound card is not responding!", mfError | mfOKButton);
    return;
  }
  TView::DisableCommands({cmPlay, cmPlayAll});
  TView::EnableCommand(cmStop);
  Playing = true;
  view.Redraw();
}

void PlayStep(TTablatureView&) {}

void InstallPlaybackStop() {
  StopPlaybackHook = &StopNow;
}
