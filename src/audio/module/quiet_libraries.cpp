// ALSA is looked up with dlopen rather than linked: SDL loads libasound.so.2
// itself only when it tries its ALSA driver, and dlopen of the same name
// returns that same library, so the handler set here is the one ALSA uses.
#include "quiet_libraries.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <jack/jack.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "write_queue.h"

namespace sound_module {

namespace {

FILE* LogFile() {
  static FILE* file = [] {
    const char* path = std::getenv("KORDEX_SOUND_LOG");
    return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

// A log line as the audio thread leaves it: fixed size, cut when longer.
struct RingLine {
  char source[16] = "";
  char text[240] = "";
};

SingleProducerQueue<RingLine, 64>& AudioLog() {
  static SingleProducerQueue<RingLine, 64> ring;
  return ring;
}

std::atomic<std::thread::id>& AudioThread() {
  static std::atomic<std::thread::id> id{};
  return id;
}

void WriteLine(const char* source, const char* text) {
  if (FILE* file = LogFile()) std::fprintf(file, "%s: %s\n", source, text), std::fflush(file);
}

void CopyCut(char* to, size_t size, const char* from) {
  std::strncpy(to, from, size - 1);
  to[size - 1] = '\0';
}

void LogSdl(void*, int, SDL_LogPriority, const char* message) {
  LogLine("SDL", message);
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

void LogJack(const char* message) {
  LogLine("JACK", message);
}

void LogFluid(int, const char* message, void*) {
  LogLine("FluidSynth", message);
}

// Collects what is written to std::cerr and logs it line by line.
class LogBuffer : public std::stringbuf {
 public:
  int sync() override {
    std::string text = str();
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      if (end > start) LogLine("RtMidi", text.substr(start, end - start).c_str());
    }
    str(text.substr(start));
    return 0;
  }
};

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

void QuietMidiLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    QuietSoundLibraries();
    jack_set_error_function(LogJack);
    jack_set_info_function(LogJack);
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, LogFluid, nullptr);
    }
    // The editor never wants a JACK server started on its behalf.
    setenv("JACK_NO_START_SERVER", "1", 0);
  });
}

void LogLine(const char* source, const char* text) {
  if (std::this_thread::get_id() == AudioThread().load(std::memory_order_relaxed)) {
    RingLine line;
    CopyCut(line.source, sizeof line.source, source);
    CopyCut(line.text, sizeof line.text, text);
    AudioLog().Push(line);  // a full ring drops the line
    return;
  }
  DrainAudioLog();
  WriteLine(source, text);
}

void MarkAudioThread() {
  AudioThread().store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void DrainAudioLog() {
  // One consumer at a time: the event loop, or the thread closing a device.
  static std::mutex consumer;
  const std::lock_guard<std::mutex> lock(consumer);
  while (const RingLine* line = AudioLog().Front()) {
    WriteLine(line->source, line->text);
    AudioLog().Pop();
  }
}

QuietStandardError::QuietStandardError() {
  static LogBuffer buffer;
  saved_ = std::cerr.rdbuf(&buffer);
}

QuietStandardError::~QuietStandardError() {
  std::cerr.flush();
  std::cerr.rdbuf(saved_);
}

}  // namespace sound_module
