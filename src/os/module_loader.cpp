// Modules live in the build folder in the build tree and in
// <prefix>/lib/kordex once installed, found from the executable's own place
// (an installation moved or staged under another prefix still finds its
// own). Each says its version; one of another version is refused.
#include "os/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include "os/module_version.h"

#ifndef KORDEX_BUILD_TREE
#error "KORDEX_BUILD_TREE is set by the build"
#endif
// The module folder as seen from the installed executable's folder.
#ifndef KORDEX_MODULE_DIR_FROM_BIN
#define KORDEX_MODULE_DIR_FROM_BIN "../lib/kordex"
#endif

namespace platform {
namespace {

// The build folder as the kernel names it (the configured name may pass
// through a symbolic link), ending with '/'; empty when it is gone.
std::string ResolvedBuildTree() {
  char resolved[PATH_MAX];
  if (realpath(KORDEX_BUILD_TREE, resolved) == nullptr) return {};
  std::string tree(resolved);
  if (tree.back() != '/') tree += '/';
  return tree;
}

// Why the loaded module may not be used, or empty when it is of this build.
std::string VersionProblem(void* handle, const std::string& path) {
  dlerror();
  const auto version = reinterpret_cast<ModuleVersionFunction>(dlsym(handle, kModuleVersionSymbol));
  if (version == nullptr) {
    return path + " is not a module of Kordex " + kBuildVersion + " (it says no version)";
  }
  const std::string theirs = version();
  if (theirs == kBuildVersion) return {};
  return path + " belongs to Kordex " + theirs + ", not to this Kordex " + kBuildVersion;
}

}  // namespace

std::string ExecutableDirectory() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  std::string path(buffer.data(), static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ModuleDirectoryFor(const std::string& exe_directory, const std::string& build_tree) {
  if (exe_directory.empty()) return {};
  if (!build_tree.empty() && exe_directory.rfind(build_tree, 0) == 0) return build_tree;
  return exe_directory + KORDEX_MODULE_DIR_FROM_BIN + "/";
}

std::string ModuleDirectory() {
  return ModuleDirectoryFor(ExecutableDirectory(), ResolvedBuildTree());
}

LoadedModule LoadModuleFrom(const std::string& directory, const std::string& file_name,
                            const char* entry_symbol) {
  static std::mutex mutex;
  static std::map<std::string, void*> handles;
  const std::lock_guard<std::mutex> lock(mutex);

  if (directory.empty()) return {nullptr, file_name + " was not found"};
  const std::string path = directory + file_name;
  void* handle = handles.count(path) != 0 ? handles[path] : nullptr;
  if (handle == nullptr) {
    if (access(path.c_str(), R_OK) != 0) return {nullptr, file_name + " was not found"};
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      return {nullptr, why != nullptr ? why : "cannot load " + path};
    }
    if (std::string problem = VersionProblem(handle, path); !problem.empty()) {
      dlclose(handle);
      return {nullptr, std::move(problem)};
    }
    handles[path] = handle;
  }
  dlerror();
  void* entry = dlsym(handle, entry_symbol);
  if (entry == nullptr) return {nullptr, std::string(entry_symbol) + " is missing in " + file_name};
  return {entry, {}};
}

LoadedModule LoadModule(const std::string& file_name, const char* entry_symbol) {
  return LoadModuleFrom(ModuleDirectory(), file_name, entry_symbol);
}

}  // namespace platform
