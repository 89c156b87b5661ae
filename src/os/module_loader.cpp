// Modules live beside the executable in the build tree and in
// <prefix>/lib/kordex once installed: found from the executable's own place
// (an installation moved or staged under another prefix) and from the
// prefix the build was configured for.
#include "os/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#ifndef KORDEX_MODULE_DIR
#define KORDEX_MODULE_DIR "/usr/local/lib/kordex"
#endif
// The module folder as seen from the installed executable's folder.
#ifndef KORDEX_MODULE_DIR_FROM_BIN
#define KORDEX_MODULE_DIR_FROM_BIN "../lib/kordex"
#endif

namespace platform {

std::string ExecutableDirectory() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  std::string path(buffer.data(), static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string InstalledModuleDirectory() {
  return std::string(KORDEX_MODULE_DIR) + "/";
}

std::string ModuleDirectoryBesideExecutable() {
  const std::string bin = ExecutableDirectory();
  return bin.empty() ? bin : bin + KORDEX_MODULE_DIR_FROM_BIN + "/";
}

LoadedModule LoadModule(const std::string& file_name, const char* entry_symbol) {
  static std::mutex mutex;
  static std::map<std::string, void*> handles;
  const std::lock_guard<std::mutex> lock(mutex);

  void* handle = handles.count(file_name) != 0 ? handles[file_name] : nullptr;
  std::string error;
  if (handle == nullptr) {
    for (const std::string& dir :
         {ExecutableDirectory(), ModuleDirectoryBesideExecutable(), InstalledModuleDirectory()}) {
      if (dir.empty()) continue;
      const std::string path = dir + file_name;
      if (access(path.c_str(), R_OK) != 0) continue;
      handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle != nullptr) break;
      const char* why = dlerror();
      error = why != nullptr ? why : "cannot load " + path;
    }
    if (handle == nullptr) {
      return {nullptr, error.empty() ? file_name + " was not found" : error};
    }
    handles[file_name] = handle;
  }
  dlerror();
  void* entry = dlsym(handle, entry_symbol);
  if (entry == nullptr) return {nullptr, std::string(entry_symbol) + " is missing in " + file_name};
  return {entry, {}};
}

}  // namespace platform
