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

// Loads `file_name` (for example "libkordex_sound.so") from ModuleDirectory()
// and nowhere else, once (later calls reuse the handle, modules are never
// unloaded), and returns its symbol `entry_symbol`. A module built for
// another version of Kordex, or one that does not say its version, is
// refused with a message.
LoadedModule LoadModule(const std::string& file_name, const char* entry_symbol);

// LoadModule from the folder `directory` (ending with '/').
LoadedModule LoadModuleFrom(const std::string& directory, const std::string& file_name,
                            const char* entry_symbol);

// The folder the running executable's modules live in: the build folder for
// an executable inside the build tree, else the installation's own
// <bin>/../lib/kordex beside the executable's folder. Never the folder of
// the executable itself, nor a configured prefix: a module there may belong
// to someone else or to another version.
std::string ModuleDirectory();

// ModuleDirectory for an executable in exe_directory, the build tree being
// build_tree (both absolute and resolved, ending with '/').
std::string ModuleDirectoryFor(const std::string& exe_directory, const std::string& build_tree);

// The folder of the running executable, resolved, ending with '/'.
std::string ExecutableDirectory();

}  // namespace platform
