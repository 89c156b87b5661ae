// File existence, wildcard matching and directory listings on POSIX calls,
// returning plain values so the dialogs that use them stay simple.
#include "os/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "os/paths.h"

namespace platform {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
char Lower(char ch) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

// Sorts without regard to case; names equal but for case keep a fixed order.
bool NameLess(const std::string& a, const std::string& b) {
  // Compares both ways without case before falling back to bytes. "a.kdx" and "A.kdx" tie in both,
  // so 'A' (65) goes before 'a' (97). Without this tie-break, std::sort, which is not stable,
  // could leave them in either order.
  const auto lower_less = [](char x, char y) { return Lower(x) < Lower(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower_less)) {
    return true;
  }
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower_less)) {
    return false;
  }
  return a < b;
}

enum class EntryKind { kMissing, kDirectory, kOther };

EntryKind KindAt(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link to a directory counts as a directory. lstat runs only when that
  // fails, to catch a link whose target is gone.
  if (stat(path.c_str(), &info) == 0) {
    return S_ISDIR(info.st_mode) ? EntryKind::kDirectory : EntryKind::kOther;
  }
  if (lstat(path.c_str(), &info) == 0) return EntryKind::kOther;  // a broken link
  return EntryKind::kMissing;
}

// Calls visit(name) for every entry of dir except "." and ".."; false when
// the directory cannot be opened.
template <typename Visit>
bool ForEachEntry(const std::string& dir, Visit visit) {
  DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
  if (stream == nullptr) return false;
  while (const dirent* entry = readdir(stream)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") visit(name);
  }
  closedir(stream);
  return true;
}

}  // namespace

std::optional<int64_t> FileModifiedTime(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  // Widened before multiplying, so that the product is computed in 64 bits whatever the width of
  // tv_sec.
  return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool RemoveFile(const std::string& path) {
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool FileExists(const std::string& path) {
  if (path.empty() || path.back() == '/') return false;
  // The literal name is tried first, so a file that really has '*' or '?' in its name is found
  // without a scan.
  if (KindAt(path) == EntryKind::kOther) return true;
  if (!HasWildcards(path)) return false;
  const std::string dir = DirectoryPart(path);
  const std::string pattern = FileNamePart(path);
  bool found = false;
  ForEachEntry(dir, [&](const std::string& name) {
    // The scan cannot be stopped early; once found is set, the remaining entries are skipped
    // without another stat.
    if (!found && WildcardMatch(pattern, name)) {
      found = KindAt(dir + name) == EntryKind::kOther;
    }
  });
  return found;
}

bool DirectoryExistsAt(const std::string& path) {
  return !path.empty() && KindAt(path) == EntryKind::kDirectory;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // Greedy matching with one remembered '*' to retry from.
  size_t p = 0;
  size_t n = 0;
  size_t star = std::string::npos;
  size_t star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      // On a mismatch the last '*' takes one more character and matching resumes after it. With
      // "*ab" and "aab", 'b' fails against the second 'a', so p returns to 1 and n to 1, and "ab"
      // then matches.
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so what is left of the pattern may only be stars: "a*" matches "a",
  // "a?" does not.
  return p == pattern.size();
}

namespace {

// Whether name matches one of the patterns of wildcard, joined by ';'.
bool MatchesAny(const std::string& wildcard, const std::string& name) {
  size_t from = 0;
  while (true) {
    const size_t semicolon = wildcard.find(';', from);
    // For the last pattern semicolon is npos, and the huge count makes substr run to the end.
    if (WildcardMatch(wildcard.substr(from, semicolon - from), name)) return true;
    if (semicolon == std::string::npos) return false;
    from = semicolon + 1;
  }
}

}  // namespace

DirectoryListing ListDirectory(const std::string& dir, const std::string& wildcard) {
  DirectoryListing listing;
  const bool show_hidden = !wildcard.empty() && wildcard[0] == '.';
  // An empty dir stays empty, which ForEachEntry opens as "."; adding a slash would list the root
  // instead.
  const std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  listing.readable = ForEachEntry(base, [&](const std::string& name) {
    if (name[0] == '.' && !show_hidden) return;
    switch (KindAt(base + name)) {
      case EntryKind::kDirectory:
        listing.directories.push_back(name);
        break;
      case EntryKind::kOther:
        if (MatchesAny(wildcard, name)) listing.files.push_back(name);
        break;
      case EntryKind::kMissing:
        break;
    }
  });
  std::sort(listing.directories.begin(), listing.directories.end(), NameLess);
  std::sort(listing.files.begin(), listing.files.end(), NameLess);
  // Inserted after sorting, since a name such as "!x" would otherwise come before "..".
  if (base != "/") listing.directories.insert(listing.directories.begin(), "..");
  return listing;
}

}  // namespace platform
