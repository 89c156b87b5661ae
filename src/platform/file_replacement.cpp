// The temporary file beside the path, with the permissions a new file of the
// user's would have, and the rename that replaces the path at once.
#include "platform/file_replacement.h"

#include "platform/file_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
  std::string temp = path_ + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error_ = std::strerror(errno);
    return;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  temp_path_ = temp;
}

FileReplacement::~FileReplacement() {
  if (!committed_ && !temp_path_.empty()) std::remove(temp_path_.c_str());
}

bool FileReplacement::Commit(std::string* why) {
  if (temp_path_.empty()) {
    if (why != nullptr) *why = error_;
    return false;
  }
  const FileResult renamed = RenameFile(temp_path_, path_);
  if (!renamed.Ok()) {
    if (why != nullptr) *why = renamed.Reason();
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace platform
