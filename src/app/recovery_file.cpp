// The recovery copy's places, its writer (tried place by place until one
// takes it) and the names of old copies.
#include "app/recovery_file.h"

#include <ctime>
#include <filesystem>

#include "app/file_names.h"
#include "files/kdx_format.h"
#include "os/file_system.h"
#include "os/paths.h"

namespace {

// Decides where a song's recovery copies live, writes one and finds it again. RecoveryFilePlaces
// gives the ordered places and RecoveryCopyNames turns each into eight file names; saving, finding
// and re-dating all walk these two lists, so a change to either moves the three together. File
// times decide what a copy is worth: one no newer than the song may be overwritten, and the newest
// one left behind is the one found.
constexpr std::string_view kUntitledName = "KORDEX-RECOVERED.KDX";
constexpr std::string_view kSuffix = ".recovered.KDX";
constexpr std::string_view kExtension = ".KDX";
const std::vector<uint8_t> kSignature = {'K', 'D', 'X'};

// A short mark of the full path (64-bit FNV-1a, 16 hex digits).
std::string PathMark(const std::string& path) {
  uint64_t hash = 14695981039346656037ULL;
  for (const char ch : path) {
    // Through uint8_t, because a negative char would be sign-extended and change the high bits of
    // the hash too.
    hash ^= static_cast<uint8_t>(ch);
    hash *= 1099511628211ULL;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string mark(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) mark[static_cast<size_t>(i)] = kDigits[hash & 15];
  return mark;
}

// Makes different spellings of one path give one mark: from the same directory, a/../song.KDX and
// song.KDX come out alike. Links are not resolved, and on an error the name is used as given.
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
    // Nothing is put between the two, so a directory must come with its closing slash.
    if (!dir.empty()) places.push_back(dir + name);
  }
  // Without any home directory or /tmp, the working directory is all there is.
  if (places.empty()) places.push_back(CurrentDir() + name);
  return places;
}

std::string RecoveryFilePath(const std::string& file_name) {
  // front() needs a list that is not empty, which the working-directory fallback guarantees.
  return RecoveryFilePlaces(file_name).front();
}

std::vector<std::string> RecoveryCopyNames(const std::string& place) {
  std::vector<std::string> names = {place};
  // Cuts four characters unchecked, so place must end in .KDX: song.KDX.recovered.KDX gives
  // song.KDX.recovered.2.KDX and so on up to 8.
  const std::string stem = place.substr(0, place.size() - kExtension.size());
  for (int n = 2; n <= kRecoveryCopiesPerPlace; ++n) {
    names.push_back(stem + "." + std::to_string(n) + std::string(kExtension));
  }
  return names;
}

platform::KeptFile NewRecoveryCopy() {
  return platform::KeptFile(kSignature);
}

namespace {

// Whether a copy at name may be written over by another editor: it is left
// by an editor that is gone and no newer than the song's file.
bool StaleCopy(const std::string& name, const std::string& file_name) {
  if (platform::InspectKeptFile(name, kSignature) != platform::KeptFileState::Left) return false;
  const std::optional<int64_t> song_time =
      file_name.empty() ? std::nullopt : platform::FileModifiedTime(file_name);
  const std::optional<int64_t> copy_time = platform::FileModifiedTime(name);
  // Without both times nothing is stale, so an untitled song's left copy is not written over.
  // Equal times count as stale, which is why KeepOtherCopiesNewerThanSong dates copies past the
  // song's time and not at it.
  return song_time && copy_time && *copy_time <= *song_time;
}

// Writes bytes under the first name of place that copy may take; false with
// the reason of the last refusal when none takes it.
bool WriteInPlace(const std::string& place, const std::string& file_name,
                  std::span<const uint8_t> bytes, platform::KeptFile& copy,
                  platform::FileResult& written) {
  for (const std::string& name : RecoveryCopyNames(place)) {
    const platform::KeptFileState state = platform::InspectKeptFile(name, kSignature);
    if (state == platform::KeptFileState::Foreign && name == place) {
      written = {platform::kNameHeldByOtherFile};
      return false;  // a place someone else has a hand in is not used at all
    }
    // Only a free name or a stale copy is tried; a foreign file under a numbered name is merely
    // passed over, unlike one under the place's own name.
    if (state != platform::KeptFileState::Free && !StaleCopy(name, file_name)) continue;
    written = copy.Write(name, bytes, platform::AccessForCopyOf(file_name));
    if (written.Ok()) return true;
    // Another editor may take the name between the inspection and the write; only then is the next
    // name tried.
    if (written.error != platform::kNameHeldByRunningCopy) return false;
  }
  if (written.Ok()) written = {platform::kNameHeldByRunningCopy};
  return false;
}

}  // namespace

RecoveryResult SaveRecoveryCopy(TabDocument& doc, const std::string& file_name,
                                platform::KeptFile& copy) {
  const std::vector<uint8_t> bytes = EncodeDocument(doc);
  const platform::CopyAccess access = platform::AccessForCopyOf(file_name);
  RecoveryResult result;
  if (!copy.Path().empty() && copy.Write(copy.Path(), bytes, access).Ok()) {
    result.saved = true;
    result.path = copy.Path();
    return result;
  }
  for (const std::string& place : RecoveryFilePlaces(file_name)) {
    platform::FileResult written;
    if (WriteInPlace(place, file_name, bytes, copy, written)) {
      result = {true, copy.Path(), {}};
      return result;
    }
    // Only the first refusal is kept, an empty path meaning that none is noted yet; a later
    // success replaces the whole result, message included.
    if (result.path.empty()) {
      result.path = place;
      result.message =
          platform::UserMessage::Error("Error creating file: " + place + "\r" + written.Reason());
    }
  }
  return result;
}

std::optional<std::string> FindRecoveryCopy(const std::string& file_name) {
  std::optional<std::string> newest;
  int64_t newest_time = 0;
  for (const std::string& place : RecoveryFilePlaces(file_name)) {
    for (const std::string& name : RecoveryCopyNames(place)) {
      if (platform::InspectKeptFile(name, kSignature) != platform::KeptFileState::Left) continue;
      const std::optional<int64_t> time = platform::FileModifiedTime(name);
      // Strictly newer, so of two copies with equal times the one in the earlier place wins.
      if (time && (!newest || *time > newest_time)) {
        newest = name;
        newest_time = *time;
      }
    }
  }
  return newest;
}

void KeepOtherCopiesNewerThanSong(const std::string& file_name, std::optional<int64_t> before_time,
                                  const platform::KeptFile& own) {
  const std::optional<int64_t> song_time = platform::FileModifiedTime(file_name);
  if (file_name.empty() || !song_time) return;
  for (const std::string& place : RecoveryFilePlaces(file_name)) {
    for (const std::string& name : RecoveryCopyNames(place)) {
      if (name == own.Path()) continue;
      const std::optional<int64_t> copy_time = platform::FileModifiedTime(name);
      // With no before_time each copy that has a time counts. For before_time 100, a song at 200
      // and copies at 90, 150 and 250, just the one at 150 is moved: 90 is older than the former
      // file, and 250 is newer than the song already.
      if (!copy_time || (before_time && *copy_time <= *before_time)) continue;
      if (*copy_time <= *song_time)
        platform::DateKeptFile(name, kSignature, *song_time + 1000000);  // 1 ms later
    }
  }
}

std::string DatedRecoveryName(const std::string& path, int64_t local_time) {
  const std::time_t seconds = static_cast<std::time_t>(local_time / 1000000000);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  const std::string_view view(path);
  // Numbered copies and the untitled name lack this suffix and are handled below:
  // song.KDX.recovered.2.KDX becomes song.KDX.recovered.2-STAMP.KDX.
  if (view.ends_with(kSuffix)) {
    return path.substr(0, path.size() - kSuffix.size()) + ".recovered-" + stamp + ".KDX";
  }
  const size_t dot = path.rfind('.');
  const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
  return stem + "-" + stamp + ".KDX";
}
