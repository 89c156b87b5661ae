// Questions about files that the file dialogs and the overwrite question ask:
// does a file exist, which names match a wildcard, what a directory holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// True when an entry of this name exists and is not a directory (plain files,
// dot-files, links to files, broken links, devices), so nothing is overwritten
// unasked. With '*' or '?' in the last component: also true when any such
// entry in that directory matches it (WildcardMatch, without regard to case).
bool FileExists(const std::string& path);

// True when path names a directory (following links).
bool DirectoryExistsAt(const std::string& path);

// When the file at path (following links) was last written, in nanoseconds
// since 1970 UTC; nothing when it cannot be looked at.
std::optional<int64_t> FileModifiedTime(const std::string& path);

// Removes the file at path; true when it is gone afterwards.
bool RemoveFile(const std::string& path);

// Matches a name against a pattern of '*' (any run) and '?' (one character),
// without regard to ASCII case: "*.KDX" matches "song.kdx". Every other
// character, '[' included, stands for itself. The program's one wildcard rule.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// What a file dialog shows for one directory.
struct DirectoryListing {
  bool readable = true;                  // false: the directory could not be read
  std::vector<std::string> directories;  // ".." first (not at the root), then by name
  std::vector<std::string> files;        // names matching the wildcard, by name
};

// Lists dir (absolute, ending with '/'): its subdirectories and the files
// whose names match wildcard without regard to case (several patterns may
// be joined by ';': "*.KDX;*.gp5" lists both), each group sorted by
// name without regard to case. Names starting with '.' are left out unless
// the wildcard itself starts with '.'. Never throws; an unreadable directory
// gives readable = false and only "..".
DirectoryListing ListDirectory(const std::string& dir, const std::string& wildcard);

}  // namespace platform
