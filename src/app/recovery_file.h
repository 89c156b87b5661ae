// Keeping a modified song when the system asks Kordex to end (SIGTERM,
// SIGHUP): it is written to a recovery file next to its own file, or, while
// it is untitled, to the configuration directory.
#pragma once

#include <string>

#include "document/model/tab_document.h"

struct RecoveryResult {
  bool saved = false;
  std::string path;     // where the song went (or would have gone)
  std::string message;  // why it could not be written
};

// The recovery file for a document whose file is file_name: file_name +
// ".recovered.KDX", or KORDEX-RECOVERED.KDX in the configuration directory
// (the working directory when there is none) for an untitled document.
std::string RecoveryFilePath(const std::string& file_name);

// Writes doc to RecoveryFilePath(file_name); doc's own file is left alone.
RecoveryResult SaveRecoveryCopy(TabDocument& doc, const std::string& file_name);
