// Writing an export (text tablature, MIDI) to its file in one safe step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/output_sink.h"

namespace files {

// Writes bytes to path through platform::ReplaceFile, so the old file stays
// whole on any failure; the failure reads "Error creating file: " + path, CR,
// the reason.
ExportResult WriteExportFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace files
