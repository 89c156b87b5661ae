// Dialog keys (Esc, Enter) and the commands that end a modal dialog.
#include "framework/dialog.h"

#include "screen/key_codes.h"

// Gives the window a dialog's keys: Esc and Enter become queued events, and four commands end the
// modal run.
TDialog::TDialog(const TRect& bounds, std::string_view title_text)
    : TWindow(bounds, title_text, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = WindowPalette::Gray;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kb::Esc) {
      // Queued instead of ending the dialog here, so Esc takes the same path as a cmCancel command
      // from elsewhere.
      PutEvent(CommandEvent(cmCancel));
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kb::Enter) {
      PutEvent(BroadcastEvent(cmDefault));
      ClearEvent(event);
    }
  } else if (event.what == evCommand) {
    switch (event.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        // When the dialog is not modal, the command stays uncleared for other handlers.
        if (state & sfModal) {
          EndModal(event.message.command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

bool TDialog::Valid(uint16_t command) {
  // Skips the controls' checks, so bad input can't keep the user from cancelling.
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}
