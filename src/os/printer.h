// The printer: text is piped to the system's lpr (else CUPS's lp), started
// directly without a shell, so the print command of the editor can report
// when it cannot start, and why.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SpoolerStart;

class PrinterPipe {
 public:
  // Starts program (looked up on PATH) with its standard input a pipe from us.
  // Nothing when it cannot be started; the caller reports the printer, PRN.
  static std::optional<PrinterPipe> Start(const std::string& program = "lpr");

  // Starts lpr, else, when there is no lpr on PATH, lp (which prints its
  // standard input too); the reason names what was missing.
  static SpoolerStart StartSpooler();

  PrinterPipe(PrinterPipe&& other) noexcept;
  PrinterPipe& operator=(PrinterPipe&& other) noexcept;
  PrinterPipe(const PrinterPipe&) = delete;
  PrinterPipe& operator=(const PrinterPipe&) = delete;
  // Closes the pipe and waits for the program when Close was not called.
  ~PrinterPipe();

  // Sends bytes to the program; false when it no longer reads them.
  bool Write(std::string_view bytes);

  // Ends the input and waits for the program; true when everything was
  // written and the program ended with status 0.
  bool Close();

 private:
  PrinterPipe(int write_fd, pid_t pid) : write_fd_(write_fd), pid_(pid) {}
  // As Start; error gets posix_spawnp's error number (0 for other failures).
  static std::optional<PrinterPipe> StartProgram(const std::string& program, int* error);

  int write_fd_ = -1;
  pid_t pid_ = -1;
  bool write_failed_ = false;
};

// A spooler started, or why none could be.
struct SpoolerStart {
  std::optional<PrinterPipe> pipe;
  std::string reason;  // when pipe is empty: "lpr not found: install cups-bsd", ...
};

}  // namespace platform
