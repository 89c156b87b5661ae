// Message boxes: a dialog sized to the wrapped text with the requested
// buttons, run modally on the desktop.
#include "framework/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/program.h"
#include "framework/static_text.h"
#include "framework/text_layout.h"

namespace {

// Builds a dialog from wrapped text and a set of option bits, runs it and hands back the closing
// command. MessageBox works out height and position, MessageBoxRect fills and runs the dialog, and
// ShowUserMessage maps a platform message onto the option bits. Height and layout both depend on
// WrapText being given the same width, so the margins used in the two functions must stay in step.
constexpr int kBoxWidth = 40;
constexpr int kTextWidth = kBoxWidth - 6;
constexpr int kMinTextRows = 3;
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

const char* TitleOf(uint16_t options) {
  // The kind is a number in the low two bits, not a flag, so it is masked out before comparing.
  switch (options & 0x0003) {
    case mfError:
      return "Error";
    case mfInformation:
      return "Information";
    case mfConfirmation:
      return "Confirm";
    default:
      return "Warning";
  }
}

struct ButtonSpec {
  uint16_t flag;
  const char* text;
  uint16_t command;
};

// Table order is button order on screen, and the first one requested becomes the default.
constexpr ButtonSpec kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

}  // namespace

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options) {
  TProgram* app = TProgram::application;
  if (app == nullptr) return cmCancel;
  auto* dialog = new TDialog(bounds, TitleOf(options));
  const int text_rows = dialog->size.y - 6;
  const int lines = static_cast<int>(WrapText(text, dialog->size.x - 6).size());
  // Centres short text: in a 9-row box there are 3 text rows, so one line goes to row 2 + (3 - 1)
  // / 2 = 3. Longer text starts at row 2 and is cut to the rows available.
  const int top = 2 + std::max(0, (text_rows - lines) / 2);
  dialog->Insert(
      new TStaticText(TRect(3, top, dialog->size.x - 3, top + std::min(lines, text_rows)), text));

  std::vector<const ButtonSpec*> wanted;
  for (const ButtonSpec& b : kButtons) {
    if (options & b.flag) wanted.push_back(&b);
  }
  const int count = static_cast<int>(wanted.size());
  const int total = count * kButtonWidth + std::max(0, count - 1) * kButtonGap;
  // Two buttons take 2 * 10 + 2 = 22 columns, so in a 40-column box they start at 9 and 21.
  int x = (dialog->size.x - total) / 2;
  const int y = dialog->size.y - 3;
  for (int i = 0; i < count; ++i) {
    dialog->Insert(
        new TButton(TRect(x, y, x + kButtonWidth, y + 2), wanted[static_cast<size_t>(i)]->text,
                    wanted[static_cast<size_t>(i)]->command, i == 0 ? bfDefault : bfNormal));
    x += kButtonWidth + kButtonGap;
  }
  dialog->SelectNext(false);
  const uint16_t result = app->ExecView(dialog);
  Destroy(dialog);
  return result;
}

uint16_t MessageBox(std::string_view text, uint16_t options) {
  const int lines = static_cast<int>(WrapText(text, kTextWidth).size());
  const int height = std::max(kMinTextRows, lines) + 6;
  TRect r(0, 0, kBoxWidth, height);
  TProgram* app = TProgram::application;
  // The desktop must exist before its size is read below.
  if (app != nullptr) app->InitScreenViews();
  if (app != nullptr && app->deskTop != nullptr) {
    const TPoint d = app->deskTop->size;
    // A box taller than the desktop starts at its top row rather than above it.
    r.Move((d.x - kBoxWidth) / 2, std::max(0, (d.y - height) / 2));
  }
  return MessageBoxRect(r, text, options);
}

void ShowUserMessage(const platform::UserMessage& message) {
  if (message.Empty()) return;
  // A message with text but kind kNone is also shown as an error.
  uint16_t kind = mfError;
  switch (message.kind) {
    case platform::MessageKind::kWarning:
      kind = mfWarning;
      break;
    case platform::MessageKind::kInformation:
      kind = mfInformation;
      break;
    case platform::MessageKind::kError:
    case platform::MessageKind::kNone:
      break;
  }
  MessageBox(message.text, kind | mfOKButton);
}
