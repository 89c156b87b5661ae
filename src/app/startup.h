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

// Makes the screen back end; on failure returns null and says why in error.
using BackendFactory = std::function<std::unique_ptr<platform::Backend>(std::string& error)>;

// Checks DOS version, colour display and Windows (writing the refusal to out
// and, under Windows 3.x, waiting for a line from in), then creates the back
// end, runs the editor until Exit, destroys both and writes the banner.
// With a file name the editor starts with that song loaded.
// Returns the exit code: 0 after a run, 1 when a check fails or the screen
// cannot be had.
int RunKordex(const platform::HostFacts& host, const BackendFactory& make_backend,
              std::ostream& out, std::istream& in, const std::string& file = {});
