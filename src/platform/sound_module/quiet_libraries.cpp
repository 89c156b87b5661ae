// ALSA is looked up with dlopen rather than linked: SDL loads libasound.so.2
// itself only when it tries its ALSA driver, and dlopen of the same name
// returns that same library, so the handler set here is the one ALSA uses.
#include "quiet_libraries.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace sound_module {

namespace {

FILE* LogFile() {
  static FILE* file = [] {
    const char* path = std::getenv("KORDEX_SOUND_LOG");
    return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

void LogSdl(void*, int, SDL_LogPriority, const char* message) {
  if (FILE* file = LogFile()) std::fprintf(file, "SDL: %s\n", message), std::fflush(file);
}

// The shape of ALSA's snd_lib_error_handler_t.
void LogAlsa(const char* file_name, int line, const char* function, int error, const char* format,
             ...) {
  FILE* file = LogFile();
  if (file == nullptr) return;
  std::fprintf(file, "ALSA lib %s:%d:(%s) ", file_name, line, function);
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
  std::fprintf(file, error != 0 ? " (error %d)\n" : "\n", error);
  std::fflush(file);
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

}  // namespace

void QuietSoundLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    SDL_LogSetOutputFunction(LogSdl, nullptr);
    // SDL must leave SIGINT and SIGTERM to the editor.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kordex");
    // Kept open for good, so the handler stays installed while SDL uses ALSA.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
      if (auto set =
              reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(LogAlsa);
      }
    }
  });
}

}  // namespace sound_module
