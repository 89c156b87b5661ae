// A file the program writes for itself and keeps while it runs (the recovery
// copy of the song). Unlike ReplaceFile, which follows the user's links to
// the file they chose, a kept file is never written through a link, never
// replaces a file the program did not write, and is held under a lock for as
// long as this run keeps it, so that another run can tell a live file from
// one left behind by a run that ended (a kill -9, a power cut).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "os/file_replace.h"

namespace platform {

// What stands at a kept file's name, as a run that does not hold it sees it.
enum class KeptFileState {
  Free,     // nothing at all
  Left,     // a kept file no running program holds
  Held,     // a kept file a running program holds (this one's own too)
  Foreign,  // anything else: a link, not a regular file, another owner's, more
            // than one hard link, content without the signature
};

// A kept file is a regular file of the user's own, of one hard link, whose
// content starts with signature. Never follows a link at path.
KeptFileState InspectKeptFile(const std::string& path, std::span<const uint8_t> signature);

// Sets the modification time of the kept file at path (Left or Held, never
// through a link) to time, in nanoseconds since 1970; false when there is
// no kept file there or the time cannot be set.
bool DateKeptFile(const std::string& path, std::span<const uint8_t> signature, int64_t time);

// Who may read a copy of a file: the file's permission bits without execute
// and set-id bits, and its group; 0600 and no group when there is no file.
struct CopyAccess {
  mode_t mode = 0600;
  std::optional<gid_t> group;
};
CopyAccess AccessForCopyOf(const std::string& path);

class KeptFile {
 public:
  explicit KeptFile(std::vector<uint8_t> signature) : signature_(std::move(signature)) {}
  // Lets go of the lock; the file stays (a run that ends leaves its copy).
  ~KeptFile();
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;

  // The file this run holds; empty when none.
  const std::string& Path() const { return path_; }

  // Writes bytes to path and holds the file from then on. The content goes to
  // a fresh name beside path (created with O_CREAT | O_EXCL | O_NOFOLLOW, mode
  // 0600 until it gets access's mode, the owner's read and write bits always
  // set; the group bits go when the group cannot be access's), is flushed and locked, then renamed
  // to path. path is taken only when it is the file this run holds, Free, or Left (whose lock is
  // taken for the rename, so two runs cannot both take it); anything else is
  // refused untouched. Once written, a file held at another name is removed.
  FileResult Write(const std::string& path, std::span<const uint8_t> bytes,
                   const CopyAccess& access);

  // Holds the Left file at path as this run's own, as it is.
  FileResult Adopt(const std::string& path);

  // Removes the held file (when its name still leads to it) and lets it go.
  void Remove();

 private:
  FileResult Claim(const std::string& path, bool& own, int& claim_fd) const;
  void LetGo();

  std::vector<uint8_t> signature_;
  std::string path_;
  int fd_ = -1;  // open on the held file, with its lock
};

}  // namespace platform
