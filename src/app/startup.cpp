// The start-up checks, the run and the shutdown. A failed check writes its
// text to standard error, with a second line saying why where the machine
// told, and touches neither the screen nor any file. Each line ends with a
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

// The refusal and, when there is one, its reason, a line each.
void Refuse(std::ostream& err, std::string_view refusal, std::string_view reason = {}) {
  err << refusal << kLineEnd;
  if (!reason.empty()) err << reason << kLineEnd;
  err << std::flush;
}

}  // namespace

int RunKordex(const platform::HostFacts& host, const BackendFactory& make_backend,
              const StartStreams& streams, const std::string& file) {
  const ModuleExitRoutines modules;
  std::ostream& out = streams.out;
  std::ostream& err = streams.err;
  if (host.dos_major < kOldestDos) {
    Refuse(err, kDosRefusal);
    return kExitRefused;
  }
  if (!host.vga_colour) {
    Refuse(err, kDisplayRefusal, host.no_colour_reason);
    return kExitRefused;
  }
  if (host.windows_major == kRefusedWindows) {
    Refuse(err, kWindowsRefusal);
    std::string line;
    std::getline(streams.in, line);
    return kExitRefused;
  }

  std::string error;
  std::unique_ptr<platform::Backend> backend = make_backend(error);
  if (backend == nullptr) {
    const size_t line_end = error.find('\n');
    Refuse(err, error.substr(0, line_end),
           line_end == std::string::npos ? std::string_view() : error.substr(line_end + 1));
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
