// Construction of the application object, its menu bar and status line, and
// the Idle step.
#include "app/tablature_app.h"

#include "app/card_detection.h"
#include "app/chord_commands.h"
#include "app/commands.h"
#include "app/config_file.h"
#include "app/hint_status_line.h"
#include "app/menu_tree.h"
#include "app/playback_commands.h"
#include "app/practice_commands.h"
#include "app/progress_box.h"
#include "app/recovery_file.h"
#include "app/recovery_keeper.h"
#include "app/warning_dialog.h"
#include "document/model/editor_document.h"
#include "document/tablature_view.h"
#include "framework/menu_bar.h"
#include "os/child_wait.h"

namespace {

// The first start's card question: its answer is looked for this often.
constexpr TTimerId kTimerCardAnswer = kFirstAppTimer + 9;
// After each look that finds no answer the timer is armed again, so looks fall at about 0, 20, 40
// and 60 ms; an answer that comes after 50 ms is taken at the fourth look.
constexpr auto kCardAnswerPoll = std::chrono::milliseconds(20);

}  // namespace

AppSongState::AppSongState() : document_(std::make_unique<EditorDocument>()) {}
// Defined here because destroying document_ needs the complete EditorDocument, which the header
// only declares.
AppSongState::~AppSongState() = default;

// The song's base comes first in the base list, so document_ and playback_state_ exist before
// TApplication and the members built on them.
TTablatureApp::TTablatureApp(platform::Backend* backend, const platform::HostFacts& host)
    : TApplication(backend),
      playback_(std::make_unique<EditorPlayback>(playback_state_)),
      recovery_(std::make_unique<RecoveryKeeper>(*this, *document_)) {
  // The action looks up playback_ when it is called, so it reaches whatever SetPlayback has put in
  // place since.
  playback_state_.StopAction = [this](TabDocument& document) {
    if (playback_ != nullptr) playback_->Stop(document);
  };
  InitScreenViews();
  DisableCommands({cmStop, cmCopyNotes, cmPasteNotes, cmUndo, cmRedo});
  Window = new TTablatureWindow(*document_, playback_state_);
  InsertWindow(Window);
  AllocateClipboard(*document_);
  // Only notes the wish; the question itself starts from Idle, once the constructor is done.
  detect_card_ = LoadConfig().detect_card;
  if (menuBar != nullptr && menuBar->menu != nullptr) ShowPracticeSwitches(*menuBar->menu);
  // The hook captures this, so it must be cleared before the application goes.
  platform::SetUrgentTerminateHook([this] { KeepSongForExit(); });
  ShowWindows95Warning(*this, host.windows_major);
}

// The hook goes first, so that no termination request can reach an application half taken down.
// Playback stops while its object still exists, and a settings save put off during the song is
// made up for afterwards.
TTablatureApp::~TTablatureApp() {
  platform::SetUrgentTerminateHook(nullptr);
  playback_state_.StopPlayback(*document_);
  // Settings changed in the last moments of a song are not lost.
  if (playback_ != nullptr && playback_->TakeDeferredSettingsSave()) SaveConfig();
  // playback_state_ sits in a base and outlives playback_, so its action must not reach into the
  // derived object while the bases are destroyed.
  playback_state_.StopAction = nullptr;
}

// The stop runs before the exchange, because the stop action works on whichever playback is in
// place.
void TTablatureApp::SetPlayback(std::unique_ptr<EditorPlayback> playback) {
  playback_state_.StopPlayback(*document_);
  playback_ = std::move(playback);
}

TMenuBar* TTablatureApp::InitMenuBar(const TRect& bounds) {
  return new TMenuBar(bounds, BuildMenuTree());
}

TStatusLine* TTablatureApp::InitStatusLine(const TRect& bounds) {
  hint_status_ = new THintStatusLine(
      bounds, [this] { return ChordUnderCursor(*document_); },
      [this] {
        if (playback_ == nullptr) return PracticeStatusText{};
        const EditorPlayback::StatusText text = playback_->PracticeStatus();
        return PracticeStatusText{text.brief, text.full};
      });
  return hint_status_;
}

// Clearing the flag first makes Idle start the question only once.
void TTablatureApp::DetectCard() {
  detect_card_ = false;
  // The first screen goes out before the child starts, which takes a moment.
  UpdateScreen();
  // Kept so that LookForCardAnswer can tell whether the user picked another card while the child
  // was running.
  card_before_question_ = Config.CardKind();
  card_question_ = StartCardQuestion();
  LookForCardAnswer();
}

void TTablatureApp::LookForCardAnswer() {
  const std::optional<bool> answer = card_question_->Answer();
  if (!answer) {
    ArmTimer(kTimerCardAnswer, Now() + kCardAnswerPoll, [this] { LookForCardAnswer(); });
    return;
  }
  card_question_.reset();
  // A card the user chose while the child tried stays.
  const uint16_t card = DefaultCardFor(*answer);
  // The configuration file is written only when the answer really changes the card.
  if (Config.CardKind() != card_before_question_ || card == Config.CardKind()) return;
  Config.SetCardKind(card);
  SaveConfig(ConfigFilePath(), Config);
}

void TTablatureApp::Idle() {
  TApplication::Idle();
  if (hint_status_ != nullptr) {
    hint_status_->UpdateChord();
    hint_status_->UpdatePractice();
  }
  // A song that is playing puts the card question off to a later Idle.
  if (detect_card_ && !playback_state_.Playing) DetectCard();
  if (playback_state_.Playing) {
    // One step for each Idle; the early return keeps Stop enabled and the put-off settings unsaved
    // until the song ends.
    playback_->PlayStep(*document_);
    return;
  }
  DisableCommand(cmStop);
  EnableCommands({cmPlay, cmPlayAll});
  SaveDeferredPracticeSettings(*this);
}

// song_kept_ is set before the write, so a second request neither writes again nor replaces the
// note, even when the first write failed.
void TTablatureApp::KeepSongForExit() {
  if (song_kept_ || !document_->Modified) return;
  song_kept_ = true;
  const RecoveryResult saved = recovery_->WriteLastCopy();
  if (saved.saved) {
    exit_note_ = "The modified song was saved as " + saved.path + ".";
    return;
  }
  // One line on the restored terminal: the reason follows after a colon.
  std::string reason = saved.message.text;
  // A reason such as "A", CR, "B" becomes "A B", which keeps the note on one line.
  for (char& ch : reason) {
    if (ch == '\r') ch = ' ';
  }
  exit_note_ = "The modified song could not be saved: " + reason;
}

TTablatureApp* RunningTablatureApp() {
  return dynamic_cast<TTablatureApp*>(TProgram::application);
}
