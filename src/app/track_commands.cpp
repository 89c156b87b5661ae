// Track add / delete on the tablature view; track volume and song tempo on the song.
#include "app/track_commands.h"
#include "document/model/tab_document.h"

#include "document/model/track_editing.h"
#include "document/tablature_view.h"
#include "document/track_dialog_title.h"
#include "framework/message_box.h"
#include "framework/number_dialog.h"

namespace {

constexpr int kVolumeDialogWidth = 32;
constexpr int kTempoDialogWidth = 23;
constexpr int kNumberDigits = 3;
constexpr int kMaxVolume = 127;
constexpr int kMinTempo = 30;
// Must stay at or below 255, since SongTempoCommand casts the entered value to uint8_t.
constexpr int kMaxTempo = 250;

}  // namespace

void AddTrackCommand(TTablatureView& view) {
  const AddTrackResult result = AddTrack(view.Document);
  // Only an added track changes the picture, while the message is shown for a refusal as well.
  if (result.status == AddTrackStatus::Added) view.Redraw();
  ShowUserMessage(result.message);
}

void DeleteTrackCommand(TTablatureView& view) {
  // Checking before the question spares the user from confirming a deletion that would then be
  // refused.
  const DeleteTrackResult check = CheckDeleteTrack(view.Document);
  if (check.status == DeleteTrackStatus::OnlyTrack) {
    ShowUserMessage(check.message);
    return;
  }
  // Any answer other than Yes, including closing the box, leaves the track in place.
  if (MessageBox(kDeleteTrackQuestion, mfWarning | mfYesButton | mfNoButton) != cmYes) return;
  const DeleteTrackResult result = DeleteTrack(view.Document);
  // Redrawn before the message box opens, so that the tablature behind it already lacks the
  // deleted track.
  view.Redraw();
  ShowUserMessage(result.message);
}

void TrackVolumeCommand(TabDocument& doc) {
  const int track = doc.CurTrack;
  const int32_t value =
      RunNumberDialog(kVolumeDialogWidth, TrackDialogTitle(track, "Volume"), "Volume (0-127)", 0,
                      kMaxVolume, doc.Volume[track], kNumberDigits);
  // A negative result means there is nothing to store; 0 is a valid volume and must pass this
  // test.
  if (value < 0) return;
  doc.Volume[track] = static_cast<uint8_t>(value);
  doc.Modified = true;
}

void SongTempoCommand(TabDocument& doc) {
  const int32_t value = RunNumberDialog(kTempoDialogWidth, "Tempo", "Te~m~po", kMinTempo, kMaxTempo,
                                        doc.Tempo, kNumberDigits);
  if (value < 0) return;
  doc.Tempo = static_cast<uint8_t>(value);
  // Set after every accepted entry, even when the tempo entered equals the old one.
  doc.Modified = true;
}
