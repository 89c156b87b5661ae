// The application object: the menu bar, the status line, the desktop with
// the one tablature window, the command handler and the Idle step that
// drives playback.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/tablature_window.h"
#include "document/model/playback_state.h"
#include "framework/program.h"
#include "screen/host_probe.h"

class CardQuestion;
struct EditorDocument;
class EditorPlayback;
class RecoveryKeeper;
class THintStatusLine;
class TProgressBox;

// The application's song and playback flags, held in a base of the
// application so that they outlive the screen's views (the tablature view
// reads them) while the program takes its views down.
struct AppSongState {
  AppSongState();
  ~AppSongState();
  AppSongState(const AppSongState&) = delete;
  AppSongState& operator=(const AppSongState&) = delete;

  std::unique_ptr<EditorDocument> document_;
  PlaybackState playback_state_;
};

class TTablatureApp : private AppSongState, public TApplication {
 public:
  // Builds the screen, disables Stop, Copy and Paste, creates the window on
  // the document and allocates its clipboard, loads the configuration and shows the Windows 95
  // warning when host.windows_major asks for it. The backend must outlive the app.
  explicit TTablatureApp(platform::Backend* backend, const platform::HostFacts& host = {});
  ~TTablatureApp() override;

  // The song being edited; it lives as long as the application, across New
  // and Open (which replace its song and keep its clipboard and mark).
  EditorDocument& Document() { return *document_; }

  TTablatureWindow* Window = nullptr;
  TProgressBox* ProgressBox = nullptr;  // while a file operation runs

  // Carries out the program's commands (command_handler.cpp).
  void HandleEvent(TEvent& event) override;
  // Shows the chord under the cursor on the status line; plays the next
  // column while playing, otherwise gives the Play commands back. On a first
  // start, once the first screen is up, detects the card.
  void Idle() override;
  TMenuBar* InitMenuBar(const TRect& bounds) override;
  TStatusLine* InitStatusLine(const TRect& bounds) override;

  // The playback of this application: the sequencer and where it sounds.
  EditorPlayback& Playback() { return *playback_; }
  // The one set of playback flags of this application, shared by the view,
  // the command handler and the sequencer; its stop action stops Playback().
  PlaybackState& PlayState() { return playback_state_; }
  // Puts another playback in place (a test's recorder and virtual clock),
  // stopping the one that runs.
  void SetPlayback(std::unique_ptr<EditorPlayback> playback);

  // The periodic recovery copy of the song (recovery_keeper.h).
  RecoveryKeeper& Recovery() { return *recovery_; }

  // Shows "Saving", "Loading", ... in a box drawn on the screen at once, for
  // file work that handles no events; HideProgress removes it.
  void ShowProgress(std::string_view word);
  void HideProgress();

  // What the end of the run left to tell the user after the screen is
  // restored (where a modified song went at a termination request); empty
  // after an ordinary exit.
  const std::string& ExitNote() const { return exit_note_; }

  // Writes the recovery copy of a modified song (recovery_file.h) once, and
  // sets the exit note to where it went. Called at a termination request, at
  // once even while the editor waits for a child program.
  void KeepSongForExit();

 private:
  // Carries out one of the program's commands; false for a command it does
  // not know, which then travels on.
  bool HandleCommand(uint16_t command);
  void RunShell();
  void Exit();
  void Terminate();

  // Starts the first start's card question, and looks for its answer at
  // each kCardAnswerPoll until it comes; keys are taken meanwhile.
  void DetectCard();
  void LookForCardAnswer();

  THintStatusLine* hint_status_ = nullptr;  // the status line, owned by the program's group
  std::string exit_note_;
  std::unique_ptr<EditorPlayback> playback_;
  std::unique_ptr<RecoveryKeeper> recovery_;
  bool song_kept_ = false;
  bool detect_card_ = false;                     // the configuration's card is still to be detected
  std::unique_ptr<CardQuestion> card_question_;  // the child's question under way
  uint16_t card_before_question_ = 0;            // the card kind as the question began
};

// The running TTablatureApp, or nullptr.
TTablatureApp* RunningTablatureApp();
