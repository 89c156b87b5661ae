// The start-up checks, the run and the shutdown. A failed check writes its
// text and touches neither the screen nor any file. Each text ends with a
// line end: a Linux shell starts its prompt where the output stopped.
#include "app/startup.h"

#include <istream>
#include <ostream>

#include "app/document_files.h"
#include "app/recovered_copy_offer.h"
#include "app/tablature_app.h"
#include "sound/system_timer.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitRefused = 1;
constexpr int kOldestDos = 3;
constexpr int kRefusedWindows = 3;

constexpr std::string_view kDosRefusal = "Kordex requires DOS 3.0 or higher.";
constexpr std::string_view kDisplayRefusal = "Kordex requires a VGA.";
constexpr std::string_view kWindowsRefusal =
    "Kordex will not run under Windows 3.1.\r\n"
    "Please exit Windows and start Kordex again.\r\n"
    "Press Enter.";
// The terminal's own line discipline adds the carriage return.
constexpr std::string_view kLineEnd = "\n";

// The clock's exit routine: the timer chip is left in its standard mode
// however the run ends. (The sound layer's, SoundDone, runs when the
// application's playback ends with it.)
struct ModuleExitRoutines {
  ModuleExitRoutines() { timer.TimerCalibrate(); }
  ~ModuleExitRoutines() { timer.TimerRestore(); }
  ModuleExitRoutines(const ModuleExitRoutines&) = delete;
  ModuleExitRoutines& operator=(const ModuleExitRoutines&) = delete;
  SystemTimer timer;
};

}  // namespace

int RunKordex(const platform::HostFacts& host, const BackendFactory& make_backend,
              std::ostream& out, std::istream& in, const std::string& file) {
  const ModuleExitRoutines modules;
  if (host.dos_major < kOldestDos) {
    out << kDosRefusal << kLineEnd << std::flush;
    return kExitRefused;
  }
  if (!host.vga_colour) {
    out << kDisplayRefusal << kLineEnd << std::flush;
    return kExitRefused;
  }
  if (host.windows_major == kRefusedWindows) {
    out << kWindowsRefusal << kLineEnd << std::flush;
    std::string line;
    std::getline(in, line);
    return kExitRefused;
  }

  std::string error;
  std::unique_ptr<platform::Backend> backend = make_backend(error);
  if (backend == nullptr) {
    out << error << "\r\n" << std::flush;
    return kExitRefused;
  }
  std::string exit_note;
  {
    TTablatureApp app(backend.get(), host);
    const bool recovered = OfferRecoveredCopy(app, file);
    if (!recovered && !file.empty()) OpenStartFile(app, file);
    app.Run();
    exit_note = app.ExitNote();
  }
  backend.reset();
  if (!exit_note.empty()) out << exit_note << "\r\n";
  out << kBanner << "\r\n" << std::flush;
  return kExitOk;
}
