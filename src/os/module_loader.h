// Loading one of Kordex's own optional modules (the sound output, the window)
// the first time it is needed, so that a terminal start maps none of the
// libraries they pull in.
#pragma once

#include <string>

namespace platform {

struct LoadedModule {
  void* entry = nullptr;  // the entry symbol; null when loading failed
  std::string error;      // why it failed
};

// Finds `file_name` (for example "libkordex_sound.so") beside the running
// executable, then in the module folder of the installation the executable
// sits in (<prefix>/bin/../lib/kordex), then in the module folder of the
// configured prefix, loads it once (later calls
// reuse the handle, modules are never unloaded) and returns its symbol
// `entry_symbol`.
LoadedModule LoadModule(const std::string& file_name, const char* entry_symbol);

// Where LoadModule looks, in order.
std::string ExecutableDirectory();
std::string ModuleDirectoryBesideExecutable();
std::string InstalledModuleDirectory();

}  // namespace platform
