// Loading the window module through the module loader.
#include "screen/window_module.h"

#include <cstdlib>

#include "os/child_wait.h"
#include "os/module_loader.h"

namespace platform {
namespace {

void KeepSongWhenTheDisplayIsLost() {
  RunUrgentTerminateHook();
}

}  // namespace

std::unique_ptr<Backend> OpenWindowBackend(std::string* error) {
  const LoadedModule module = LoadModule(kWindowModuleFile, kWindowModuleEntry);
  if (module.entry == nullptr) {
    *error = module.error;
    return nullptr;
  }
  const LoadedModule lost = LoadModule(kWindowModuleFile, kWindowModuleDisplayLostEntry);
  if (lost.entry != nullptr) {
    reinterpret_cast<SetDisplayLostHookFunction>(lost.entry)(&KeepSongWhenTheDisplayIsLost);
  }
  const auto create = reinterpret_cast<CreateWindowBackendFunction>(module.entry);
  return std::unique_ptr<Backend>(create(error));
}

bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return true;
  }
  // SDL may be told to use a driver that needs no display (tests use this).
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && driver[0] != '\0';
}

}  // namespace platform
