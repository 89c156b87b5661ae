// Kordex from start to end: the checks that the machine can run the editor,
// the application's run, and the closing banner once the terminal is back to
// normal. The machine's answers and the screen come in from outside so that
// tests can play any machine.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "screen/backend.h"
#include "screen/host_probe.h"

// The line written after a normal run, followed by CR LF.
inline constexpr std::string_view kBanner = "Kordex version 1.2 - tablature editor";

// Makes the screen back end; on failure returns null and says why in error
// (its first line the message, a second line, if any, the reason).
using BackendFactory = std::function<std::unique_ptr<platform::Backend>(std::string& error)>;

// Where the start-up writes and reads: the banner and the exit note go to
// out, refusals and their reasons to err, the Windows 3.x prompt waits on in.
struct StartStreams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
};

// Checks DOS version, colour display and Windows (writing the refusal and
// its reason to err and, under Windows 3.x, waiting for a line from in), then
// creates the back end (a failure is written to err in the same way), runs
// the editor until Exit, destroys both and writes the banner to out.
// With a file name the editor starts with that song loaded.
// Returns the exit code: 0 after a run, 1 when a check fails or the screen
// cannot be had.
int RunKordex(const platform::HostFacts& host, const BackendFactory& make_backend,
              const StartStreams& streams, const std::string& file = {});
