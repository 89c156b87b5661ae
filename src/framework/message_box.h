// Message boxes: a small modal dialog with a text and one to three buttons,
// titled by its kind. CR (character 13, or CR LF) breaks a line of the text.
// Returns the command of the button (cmOK, cmYes, cmNo, cmCancel); Esc gives
// cmCancel, Enter the first button, and each button's hot letter works
// plainly ("y" answers Yes).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/geometry.h"
#include "os/user_message.h"

// Kinds (low bits) and buttons; combine one kind with buttons.
constexpr uint16_t mfWarning = 0x0000;       // title "Warning"
constexpr uint16_t mfError = 0x0001;         // title "Error"
constexpr uint16_t mfInformation = 0x0002;   // title "Information"
constexpr uint16_t mfConfirmation = 0x0003;  // title "Confirm"
constexpr uint16_t mfYesButton = 0x0100;     // "~Y~es" -> cmYes
constexpr uint16_t mfNoButton = 0x0200;      // "~N~o" -> cmNo
constexpr uint16_t mfOKButton = 0x0400;      // "O~K~" -> cmOK
constexpr uint16_t mfCancelButton = 0x0800;  // "Cancel" -> cmCancel
constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// A box 40 columns wide, centred on the desktop, tall enough for the text
// (at least 9 rows), the text centred vertically in its area.
uint16_t MessageBox(std::string_view text, uint16_t options);
// The same in given bounds (desktop coordinates).
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options);

// Shows a result's message in a box of its kind with an OK button; nothing
// when it is empty.
void ShowUserMessage(const platform::UserMessage& message);
