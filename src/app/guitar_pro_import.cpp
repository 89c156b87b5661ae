// Reading a Guitar Pro file and importing it.
#include "app/guitar_pro_import.h"

#include <charconv>

#include "app/text_tab_import.h"
#include "os/file_replace.h"

// Does not look at read.longer: an oversized file with the right start is still recognised here,
// and ImportGuitarProFile then refuses it as damaged.
bool FileLooksLikeGuitarPro(const std::string& path) {
  const platform::FileRead read = platform::ReadRegularFile(path, kMaxGuitarProFileBytes);
  return read.result.Ok() && files::LooksLikeGuitarProFile(read.bytes);
}

files::GuitarProImportResult ImportGuitarProFile(const std::string& path,
                                                 const std::vector<int>& tracks) {
  const platform::FileRead read = platform::ReadRegularFile(path, kMaxGuitarProFileBytes);
  files::GuitarProImportResult refused;
  if (!read.result.Ok()) {
    refused.import.message = ImportReadFailure(read, path);
    return refused;
  }
  if (read.longer) {
    refused.import.message =
        platform::UserMessage::Information("File is damaged and cannot be opened: " + path);
    return refused;
  }
  return files::ImportGuitarPro(read.bytes, path, tracks);
}

std::vector<int> ParseTrackList(const std::string& text) {
  std::vector<int> numbers;
  size_t at = 0;
  // The <= lets an empty last piece be examined, so "" and "1," are refused instead of ending the
  // loop early.
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    int value = 0;
    const char* begin = text.data() + at;
    const char* end = text.data() + comma;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Refuses an empty piece, a number too large for int, trailing characters as in "3x", and
    // anything below 1. One bad piece empties the whole list; repeated numbers are kept.
    if (begin == end || error != std::errc() || stop != end || value < 1) return {};
    numbers.push_back(value);
    if (numbers.size() > 4) return {};
    at = comma + 1;
  }
  return numbers;
}
