// Path arithmetic on strings plus the two directories the program starts
// from: the working directory and the user's configuration directory.
#include "os/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

// Turns names into absolute paths and finds the program's own directories. The configuration and
// state directories take a base from the environment or the home directory, fold it with
// ExpandPath and then create what is missing. A trailing '/' marks a directory throughout, and
// directory creation depends on it to reach the last component. The functions that cut names work
// on the string alone.
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

// An unset variable and an empty one look the same to callers, so both lead to the fallback.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// $HOME, else the home directory of the user's account entry; empty when
// neither names one.
std::string HomeDirectory() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    home = entry->pw_dir;
  }
  return home;
}

// Creates every missing directory along an absolute path ending with '/'.
void MakeDirectories(const std::string& dir) {
  // Starts at 1 to skip the root; "/a/b/" makes "/a", then "/a/b". Without the final '/' the last
  // component would not be made.
  for (size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1)) {
    const std::string prefix = dir.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

}  // namespace

std::string ConfigDirectory() {
  std::string base = Environment("XDG_CONFIG_HOME");
  // A relative value counts as unset.
  if (base.empty() || base[0] != '/') {
    const std::string home = HomeDirectory();
    if (home.empty()) return std::string();
    base = WithSlash(home) + ".config";
  }
  const std::string dir = ExpandPath(WithSlash(base) + "kordex/", "/");
  MakeDirectories(dir);
  return dir;
}

std::string StateDirectory() {
  std::string base = Environment("XDG_STATE_HOME");
  if (base.empty() || base[0] != '/') {
    const std::string home = HomeDirectory();
    if (home.empty()) return std::string();
    base = WithSlash(home) + ".local/state";
  }
  const std::string dir = ExpandPath(WithSlash(base) + "kordex/", "/");
  MakeDirectories(dir);
  return dir;
}

std::string PrivateTempDirectory() {
  const std::string dir = "/tmp/kordex-" + std::to_string(geteuid()) + "/";
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  // Someone else may have made the name first: use it only when it is a real
  // directory of ours that nobody else can reach.
  struct stat info {};
  // lstat describes a link itself, so a link to a directory fails S_ISDIR.
  if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
      (info.st_mode & 077) != 0) {
    return std::string();
  }
  return dir;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only a buffer that is too small is worth another try; any other failure falls back to the
    // root.
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return WithSlash(buffer.data());
}

std::string ExpandPath(const std::string& path, const std::string& base_dir) {
  std::string full;
  if (!path.empty() && path[0] == '/') {
    full = path;
  } else if (path == "~" || path.rfind("~/", 0) == 0) {
    // Drops "~/" from a longer path, but just "~" when it stands alone, leaving nothing to append.
    full = WithSlash(Environment("HOME")) + path.substr(path.size() > 1 ? 2 : 1);
    if (path == "~") full.push_back('/');
  } else {
    const std::string base = base_dir.empty() ? CurrentDirectory() : base_dir;
    full = WithSlash(base) + path;
  }
  std::vector<std::string> parts;
  bool names_directory = true;
  size_t start = 0;
  // With <=, a trailing '/' yields one last empty part: "/a/" ends on "" and names a directory,
  // "/a" ends on "a" and does not.
  while (start <= full.size()) {
    size_t end = full.find('/', start);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      // ".." at the root stays there. Folding is textual, so links are not looked up.
      if (!parts.empty()) parts.pop_back();
      names_directory = true;
    } else if (part == "." || part.empty()) {
      names_directory = true;
    } else {
      parts.push_back(part);
      names_directory = false;
    }
    start = end + 1;
  }
  std::string result = "/";
  for (size_t i = 0; i < parts.size(); ++i) {
    result += parts[i];
    // With no parts left the result stays "/", without a second slash.
    if (i + 1 < parts.size() || names_directory) result.push_back('/');
  }
  return result;
}

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtensionPart(const std::string& path) {
  const std::string name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  // A leading dot starts a hidden name, not an extension: ".profile" gives "", "a.tar.gz" gives
  // ".gz".
  if (dot == std::string::npos || dot == 0) return std::string();
  return name.substr(dot);
}

bool HasWildcards(const std::string& path) {
  return FileNamePart(path).find_first_of("*?") != std::string::npos;
}

}  // namespace platform
