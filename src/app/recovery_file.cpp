// The recovery copy's places, its writer (tried place by place until one
// takes it) and the names of old copies.
#include "app/recovery_file.h"

#include <ctime>
#include <filesystem>

#include "app/file_names.h"
#include "files/kdx_file.h"
#include "os/file_system.h"
#include "os/paths.h"

namespace {

constexpr std::string_view kUntitledName = "KORDEX-RECOVERED.KDX";
constexpr std::string_view kSuffix = ".recovered.KDX";

// A short mark of the full path (64-bit FNV-1a, 16 hex digits).
std::string PathMark(const std::string& path) {
  uint64_t hash = 14695981039346656037ULL;
  for (const char ch : path) {
    hash ^= static_cast<uint8_t>(ch);
    hash *= 1099511628211ULL;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string mark(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) mark[static_cast<size_t>(i)] = kDigits[hash & 15];
  return mark;
}

std::string FullPath(const std::string& file_name) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file_name, error);
  return error ? file_name : absolute.lexically_normal().string();
}

}  // namespace

std::vector<std::string> RecoveryFilePlaces(const std::string& file_name) {
  std::vector<std::string> places;
  std::string name(kUntitledName);
  if (!file_name.empty()) {
    places.push_back(file_name + std::string(kSuffix));
    name = NameAndExt(file_name) + "." + PathMark(FullPath(file_name)) + std::string(kSuffix);
  }
  for (const std::string& dir : {platform::ConfigDirectory(), platform::StateDirectory(),
                                 platform::PrivateTempDirectory()}) {
    if (!dir.empty()) places.push_back(dir + name);
  }
  // Without any home directory or /tmp, the working directory is all there is.
  if (places.empty()) places.push_back(CurrentDir() + name);
  return places;
}

std::string RecoveryFilePath(const std::string& file_name) {
  return RecoveryFilePlaces(file_name).front();
}

RecoveryResult SaveRecoveryCopy(TabDocument& doc, const std::string& file_name) {
  RecoveryResult result;
  const bool modified = doc.Modified;
  for (const std::string& place : RecoveryFilePlaces(file_name)) {
    const SaveResult saved = SaveDocumentFile(doc, place);
    if (result.path.empty()) {
      result.path = place;
      result.message = saved.message;
    }
    if (saved.saved) {
      result.saved = true;
      result.path = place;
      result.message = {};
      break;
    }
  }
  doc.Modified = modified;
  return result;
}

std::optional<std::string> FindRecoveryCopy(const std::string& file_name) {
  for (const std::string& place : RecoveryFilePlaces(file_name)) {
    if (platform::FileModifiedTime(place) && !platform::DirectoryExistsAt(place)) return place;
  }
  return std::nullopt;
}

std::string DatedRecoveryName(const std::string& path, int64_t local_time) {
  const std::time_t seconds = static_cast<std::time_t>(local_time / 1000000000);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  const std::string_view view(path);
  if (view.ends_with(kSuffix)) {
    return path.substr(0, path.size() - kSuffix.size()) + ".recovered-" + stamp + ".KDX";
  }
  const size_t dot = path.rfind('.');
  const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
  return stem + "-" + stamp + ".KDX";
}
