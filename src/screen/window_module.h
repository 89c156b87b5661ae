// The desktop window back end lives in a module of its own (it pulls in
// SDL2), loaded only when the window is chosen.
#pragma once

#include <memory>
#include <string>

#include "screen/backend.h"

namespace platform {

inline constexpr char kWindowModuleFile[] = "libkordex_window.so";
inline constexpr char kWindowModuleEntry[] = "kordex_create_window_backend";

// The module's entry: opens the window, or returns null and says why.
using CreateWindowBackendFunction = Backend* (*)(std::string* error);

// The module's second symbol: what it calls when the display's connection is
// lost, before the process ends (the module cannot see the executable's own
// functions, so they are handed to it).
inline constexpr char kWindowModuleDisplayLostEntry[] = "kordex_set_display_lost_hook";
using SetDisplayLostHookFunction = void (*)(void (*hook)());

// Loads the module and opens the window titled "Kordex". Null with the
// reason in error when the module is missing or no window could be opened
// (no display, a display that refuses the window, no video driver). A lost
// display later runs the urgent terminate hook (child_wait.h), which writes
// the recovery copy, and ends the program.
std::unique_ptr<Backend> OpenWindowBackend(std::string* error);

// True when the environment names a desktop display to open a window on.
bool DisplayNamed();

}  // namespace platform
