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

// Loads the module and opens the window titled "Kordex". Null with the
// reason in error when the module is missing or no window could be opened
// (no display, a display that refuses the window, no video driver).
std::unique_ptr<Backend> OpenWindowBackend(std::string* error);

// True when the environment names a desktop display to open a window on.
bool DisplayNamed();

}  // namespace platform
