// File-name helpers over the platform's path expansion.
#include "app/file_names.h"

#include "os/paths.h"

std::string NameAndExt(const std::string& path) {
  return platform::FileNamePart(platform::ExpandPath(path, ""));
}

// A bare "SONG.KDX" gives the working directory, because the path is expanded before it is split.
std::string DirOf(const std::string& path) {
  return platform::DirectoryPart(platform::ExpandPath(path, ""));
}

std::string CurrentDir() {
  return platform::CurrentDirectory();
}
