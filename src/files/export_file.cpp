// The exports' file write: the bytes are complete in memory before the old
// file is touched.
#include "files/export_file.h"

#include "os/file_replace.h"

namespace files {

ExportResult WriteExportFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const platform::FileResult written = platform::ReplaceFile(path, bytes);
  if (written.Ok()) return ExportResult::Success();
  return ExportResult::Failure("Error creating file: " + path + "\r" + written.Reason());
}

}  // namespace files
