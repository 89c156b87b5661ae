// Writing a file so that its path only ever holds a complete one: the
// contents go to a temporary file beside it, which is renamed over the path
// once finished; until then (and when anything fails) the old file, if any,
// stays as it was and the temporary file is removed.
#pragma once

#include <string>

namespace platform {

class FileReplacement {
 public:
  // Creates the empty temporary file beside path (ok() false when it cannot).
  explicit FileReplacement(std::string path);
  ~FileReplacement();  // removes the temporary file unless committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool ok() const { return !temp_path_.empty(); }
  // The system's reason when the temporary file could not be made.
  const std::string& error() const { return error_; }
  const std::string& TempPath() const { return temp_path_; }

  // Renames the temporary file over the path; false with the reason.
  bool Commit(std::string* why = nullptr);

 private:
  std::string path_;
  std::string temp_path_;
  std::string error_;
  bool committed_ = false;
};

}  // namespace platform
