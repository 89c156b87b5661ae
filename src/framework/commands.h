// The framework's own command numbers and help contexts. Commands below 256
// can be disabled; every number from 256 on is always enabled.
#pragma once

#include <cstdint>

// Commands the framework issues or understands.
constexpr uint16_t cmValid = 0;  // Valid(cmValid): is a freshly built view usable?
constexpr uint16_t cmQuit = 1;   // ends the application's loop
constexpr uint16_t cmError = 2;
constexpr uint16_t cmMenu = 3;  // opens the menu bar at its first title
constexpr uint16_t cmClose = 4;
constexpr uint16_t cmZoom = 5;
constexpr uint16_t cmResize = 6;  // keyboard move / resize of the active window
constexpr uint16_t cmNext = 7;
constexpr uint16_t cmPrev = 8;
constexpr uint16_t cmHelp = 9;
constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;
constexpr uint16_t cmDefault = 14;  // broadcast by a dialog on Enter: the default button answers

// Standard file commands (the application gives them their meaning).
constexpr uint16_t cmNew = 30;
constexpr uint16_t cmOpen = 31;
constexpr uint16_t cmSave = 32;
constexpr uint16_t cmSaveAs = 33;

// Broadcasts. infoPtr names the view the notice is about.
constexpr uint16_t cmReceivedFocus = 50;      // a view got the focus
constexpr uint16_t cmReleasedFocus = 51;      // a view lost the focus
constexpr uint16_t cmCommandSetChanged = 52;  // commands were enabled or disabled
constexpr uint16_t cmScrollBarChanged = 53;   // a scroll bar's value changed (sent to its owner)
constexpr uint16_t cmScrollBarClicked = 54;   // a scroll bar was clicked (sent to its owner)
constexpr uint16_t cmSelectWindowNum = 55;
constexpr uint16_t cmListItemSelected = 56;  // a list item was chosen (double click, Space)
constexpr uint16_t cmRecordHistory = 60;     // input lines with a history record their text
constexpr uint16_t cmGrabDefault = 61;       // a focused button takes the Enter key
constexpr uint16_t cmReleaseDefault = 62;    // ... and gives it back

// Put into the queue when the system asks the program to end (SIGTERM, SIGHUP).
// Open modal views are first ended with cmCancel; the command then reaches the
// application's own HandleEvent. Left unhandled there, it ends the loop like cmQuit.
constexpr uint16_t cmTerminateRequest = 0xFFF0;

// Help contexts.
constexpr uint16_t hcNoContext = 0;
constexpr uint16_t hcDragging = 1;  // while a window is moved or resized
