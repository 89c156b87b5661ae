// Every module Kordex loads says which version of Kordex it was built with,
// and the loader refuses one of another version: a module left from an
// older installation would otherwise be called through a table it may not
// have. The version is the build's (KORDEX_BUILD_VERSION, set by CMake).
#pragma once

#ifndef KORDEX_BUILD_VERSION
#error "KORDEX_BUILD_VERSION is set by the build"
#endif

namespace platform {

inline constexpr char kBuildVersion[] = KORDEX_BUILD_VERSION;
inline constexpr char kModuleVersionSymbol[] = "kordex_module_version";
using ModuleVersionFunction = const char* (*)();

}  // namespace platform

// Defines the module's version symbol; used once in each module.
#define KORDEX_MODULE_VERSION_SYMBOL()                                                    \
  extern "C" __attribute__((visibility("default"))) const char* kordex_module_version() { \
    return KORDEX_BUILD_VERSION;                                                          \
  }
