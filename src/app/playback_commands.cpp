// Playback as the editor shows it: the start request with its message, the
// step from Idle with its redraw and wake-up time, and the stop that the
// editor's commands ask for.
#include "app/playback_commands.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "app/commands.h"
#include "app/config_file.h"
#include "app/practice_settings.h"
#include "document/model/playback_state.h"
#include "document/model/tab_document.h"
#include "framework/message_box.h"
#include "framework/program.h"
#include "framework/text_conversions.h"
#include "framework/view.h"
#include "sound/sound_card.h"

namespace {

// More than the passes and column start that can fall due within one column;
// beyond a column the sequencer starts its timeline again.
constexpr int kMostStepsAtOnce = 8;
// How soon the first step looks again while the device still opens (or the
// last one still closes).
constexpr auto kDeviceLookAgain = std::chrono::milliseconds(2);

uint16_t PortOf(const std::string& text) {
  return static_cast<uint16_t>(StrToInt("$" + text));
}

// The configuration's card kinds are the sound layer's cards.
static_assert(ckNone == static_cast<uint16_t>(sound::SoundCard::kNone));
static_assert(ckAdlib == static_cast<uint16_t>(sound::SoundCard::kAdlib));
static_assert(ckSbPro == static_cast<uint16_t>(sound::SoundCard::kSbPro));
static_assert(ckSbMidi == static_cast<uint16_t>(sound::SoundCard::kSbMidi));
static_assert(ckMpu401 == static_cast<uint16_t>(sound::SoundCard::kMpu401));

sound::PlaybackOptions OptionsFromConfig() {
  sound::PlaybackOptions options;
  options.CardKind = static_cast<sound::SoundCard>(Config.CardKind());
  options.SbMidiPort = PortOf(Config.SbMidiPort());
  options.MpuPort = PortOf(Config.MpuPort());
  options.SendProgramChanges = Config.SendProgramChanges() != 0;
  options.PlayMutedStrings = Config.PlayMutedStrings() != 0;
  return options;
}

// "Sound card is not responding!", with the reason on the second line when
// the output gave one.
std::string NotRespondingMessage(const platform::UserMessage& reason) {
  std::string text = "Sound card is not responding!";
  if (!reason.Empty()) text += "\r" + reason.text;
  return text;
}

void GiveBackPlayCommands() {
  TView::DisableCommand(cmStop);
  TView::EnableCommands({cmPlay, cmPlayAll});
}

// The playback clock says when things happen on the steady clock; the event
// loop runs on its own time source (the same clock in the editor, a manual
// one in tests), so a moment is carried over as its distance from now.
platform::Clock::time_point LoopNow() {
  return TProgram::application != nullptr ? TProgram::application->Now() : platform::Clock::now();
}

platform::Clock::time_point OnLoopClock(sound::PlaybackClock::SteadyTime when) {
  return LoopNow() + (when - std::chrono::steady_clock::now());
}

}  // namespace

EditorPlayback::EditorPlayback(PlaybackState& state)
    : state_(state),
      editor_sound_(std::make_unique<sound::EditorSound>()),
      sound_(editor_sound_->Layer()),
      sequencer_(state, sound_, editor_sound_->Clock()) {}

EditorPlayback::EditorPlayback(PlaybackState& state, sound::SoundOperations& sound,
                               sound::PlaybackClock& clock)
    : state_(state), sound_(sound), sequencer_(state, sound, clock) {}

// The one place where playback sets the event loop's wake-up: the loop
// sleeps until the next pass or column is due (as the clock's device wants
// it produced) or the played column is to be shown, whichever comes first,
// or without a playback deadline once nothing is due.
void EditorPlayback::ArmNextStep(std::optional<sound::TimelineNs> due) {
  TProgram* program = TProgram::application;
  if (program == nullptr) return;
  std::optional<platform::Clock::time_point> wake;
  if (due) wake = OnLoopClock(sequencer_.Clock().WakeUpAt(*due));
  if (show_column_at_) wake = wake ? std::min(*wake, *show_column_at_) : *show_column_at_;
  program->SetIdleDeadline(wake);
}

bool EditorPlayback::DeviceReady() {
  if (editor_sound_ == nullptr) return true;
  if (!device_opening_ && !editor_sound_->Worker().Busy()) {
    // The device opens on the sound's worker; the first step takes it.
    editor_sound_->PrepareOpen(sound::DriverKindOf(sequencer_.Options.CardKind));
    device_opening_ = true;
  }
  if (!editor_sound_->Worker().Busy()) return true;
  if (TProgram::application != nullptr)
    TProgram::application->SetIdleDeadline(LoopNow() + kDeviceLookAgain);
  return false;
}

void EditorPlayback::DropUnusedDevice() {
  if (!device_opening_) return;
  device_opening_ = false;
  editor_sound_->DropPrepared();
}

void EditorPlayback::Stop(TabDocument& document) {
  DropUnusedDevice();
  if (!sequencer_.Stop(document)) return;
  show_column_at_.reset();
  ArmNextStep(std::nullopt);
  GiveBackPlayCommands();
  if (document_ == &document) Redraw();
}

void EditorPlayback::Redraw() {
  if (display_.redraw) display_.redraw();
}

void EditorPlayback::StartPlayback(TabDocument& document, const PlaybackDisplay& display,
                                   const sound::LoopRange& loop) {
  if (state_.Playing) return;
  sequencer_.Options = OptionsFromConfig();
  sequencer_.Practice = ReadPracticeSettings(Config).Options(loop);
  switch (sequencer_.Start()) {
    case sound::StartOutcome::kAlreadyPlaying:
      return;
    case sound::StartOutcome::kNoSoundCard:
      MessageBox(
          "No sound card has been configured. Select Configuration from the File menu to "
          "select one.",
          mfInformation | mfOKButton);
      return;
    case sound::StartOutcome::kArmed:
      break;
  }
  document_ = &document;
  display_ = display;
  show_column_at_.reset();
  TView::DisableCommands({cmPlay, cmPlayAll});
  TView::EnableCommand(cmStop);
  Redraw();
  // The first step runs at the next Idle, which comes as soon as the loop
  // has nothing else to do.
  ArmNextStep(sequencer_.Clock().Now());
}

void EditorPlayback::PlayStep(TabDocument& document) {
  const bool first_step = !sequencer_.SoundReady();
  if (first_step) {
    sequencer_.Options = OptionsFromConfig();
    if (!DeviceReady()) return;
  }
  // Whatever has fallen due since the last wake-up plays now, in order, each
  // at its own time on the timeline.
  sound::StepResult result;
  if (sequencer_.SoundReady() && sound_.SoundOutputFailed()) {
    // The device stopped answering during the song.
    Stop(document);
    result.outcome = sound::StepOutcome::kSoundFailed;
  }
  bool column_started = false;
  for (int i = 0; i < kMostStepsAtOnce && state_.Playing; ++i) {
    result = sequencer_.Step(document, display_.follow);
    column_started = column_started || result.column_started;
    if (result.outcome != sound::StepOutcome::kPlayed || !result.next_due) break;
    if (*result.next_due > sequencer_.Clock().Now()) break;
  }
  if (column_started && state_.Playing)
    show_column_at_ = OnLoopClock(sequencer_.Clock().HeardAt(sequencer_.ColumnStart()));
  if (!state_.Playing) show_column_at_.reset();
  if (column_started && !show_column_at_) Redraw();
  if (show_column_at_ && LoopNow() >= *show_column_at_) {
    show_column_at_.reset();
    Redraw();
  }
  if (first_step) DropUnusedDevice();
  ArmNextStep(result.next_due);
  switch (result.outcome) {
    case sound::StepOutcome::kSoundFailed:
      GiveBackPlayCommands();
      Redraw();
      MessageBox(NotRespondingMessage(sound_.SoundFailure()), mfError | mfOKButton);
      break;
    case sound::StepOutcome::kEnded:
      GiveBackPlayCommands();
      Redraw();
      break;
    case sound::StepOutcome::kNothingDue:
    case sound::StepOutcome::kPlayed:
      break;
  }
}

void EditorPlayback::SetSpeed(int percent) {
  if (state_.Playing) sequencer_.SetSpeed(percent);
}

void EditorPlayback::SetMetronome(bool on) {
  if (state_.Playing) sequencer_.SetMetronome(on);
}

EditorPlayback::StatusText EditorPlayback::PracticeStatus() const {
  if (!state_.Playing) return {};
  const int speed = sequencer_.SpeedPercent();
  const int pass = sequencer_.LoopPass();
  StatusText text;
  text.brief = std::to_string(speed) + "%";
  if (pass > 0) {
    text.brief += " L" + std::to_string(pass);
    text.full = "Loop " + std::to_string(pass) + " \xFA ";
  }
  text.full += std::to_string(speed) + " %";
  if (sequencer_.Practice.metronome) text.full += " \xFA click";
  return text;
}
