// Reading and writing KORDEX.CFG, finding its directory, and the data
// exchange of the Configuration dialog.
#include "app/config_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "framework/text_conversions.h"
#include "platform/paths.h"

TConfigRecord Config;

namespace {

constexpr size_t kPortTextMax = 3;

// Reads up to count bytes at the file's position; nullopt on a read error.
std::optional<size_t> ReadUpTo(int fd, uint8_t* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = read(fd, buffer + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool WriteAll(int fd, const uint8_t* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(fd, buffer + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// What the file at path holds: a whole record, the first bytes of one, or
// nothing usable.
struct FileRead {
  ConfigOrigin origin = ConfigOrigin::Defaults;
  size_t size = 0;  // bytes of the record the file gave
};

FileRead ReadConfigFile(const std::string& path, TConfigRecord& record) {
  FileRead result;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return result;

  std::array<uint8_t, TConfigRecord::kSize> bytes{};
  std::optional<size_t> magic_size = ReadUpTo(fd, bytes.data(), TConfigRecord::kMagic.size());
  bool has_magic =
      magic_size == TConfigRecord::kMagic.size() &&
      std::equal(TConfigRecord::kMagic.begin(), TConfigRecord::kMagic.end(), bytes.begin());
  if (has_magic) {
    std::optional<size_t> size;
    if (lseek(fd, 0, SEEK_SET) == 0) size = ReadUpTo(fd, bytes.data(), bytes.size());
    if (size && *size >= TConfigRecord::kMagic.size()) {
      std::copy_n(bytes.begin(), *size, record.Bytes.begin());
      result.size = *size;
      result.origin = *size == bytes.size() ? ConfigOrigin::File : ConfigOrigin::ShortFile;
    }
  }
  close(fd);
  return result;
}

std::string SystemError(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

}  // namespace

bool TConfigRecord::HasMagic() const {
  return std::equal(kMagic.begin(), kMagic.end(), Bytes.begin());
}

void TConfigRecord::SetMagic() {
  std::copy(kMagic.begin(), kMagic.end(), Bytes.begin());
}

uint16_t TConfigRecord::CardKind() const {
  return static_cast<uint16_t>(Bytes[6] | (Bytes[7] << 8));
}

void TConfigRecord::SetCardKind(uint16_t kind) {
  Bytes[6] = static_cast<uint8_t>(kind & 0xFF);
  Bytes[7] = static_cast<uint8_t>(kind >> 8);
}

std::string TConfigRecord::PortText(size_t offset) const {
  size_t length = std::min<size_t>(Bytes[offset], kPortTextMax);
  return std::string(reinterpret_cast<const char*>(&Bytes[offset + 1]), length);
}

void TConfigRecord::SetPortText(size_t offset, std::string_view text) {
  text = text.substr(0, kPortTextMax);
  Bytes[offset] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), &Bytes[offset + 1]);
}

TConfigRecord DefaultConfig(uint16_t card_kind) {
  TConfigRecord record;
  record.SetMagic();
  record.SetCardKind(card_kind);
  record.SetSbMidiPort("220");
  record.SetMpuPort("330");
  record.SetSendProgramChanges(1);
  record.SetPlayMutedStrings(1);
  return record;
}

std::string ConfigFilePath() {
  std::string directory = platform::ConfigDirectory();
  // Without any home directory the file sits in the working directory, as the
  // recovery copy does.
  if (directory.empty()) directory = platform::CurrentDirectory();
  return directory + "KORDEX.CFG";
}

ConfigLoadResult LoadConfig(const std::string& path, TConfigRecord& record) {
  ConfigLoadResult result;
  TConfigRecord read_record;
  FileRead read = ReadConfigFile(path, read_record);
  result.origin = read.origin;
  switch (read.origin) {
    case ConfigOrigin::File:
      record = read_record;
      break;
    case ConfigOrigin::ShortFile: {
      record = DefaultConfig();
      std::copy_n(read_record.Bytes.begin(), read.size, record.Bytes.begin());
      break;
    }
    case ConfigOrigin::Defaults:
      record = DefaultConfig();
      result.save = SaveConfig(path, record);
      result.detect_card = true;
      break;
  }
  return result;
}

ConfigLoadResult LoadConfig() {
  return LoadConfig(ConfigFilePath(), Config);
}

ConfigSaveResult SaveConfig(const std::string& path, const TConfigRecord& record) {
  std::string temp_path = path + ".XXXXXX";
  int fd = mkstemp(temp_path.data());
  if (fd < 0) return {false, SystemError("Cannot write", path, errno)};

  bool written = WriteAll(fd, record.Bytes.data(), record.Bytes.size()) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && rename(temp_path.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temp_path.c_str());
    return {false, SystemError("Cannot write", path, error)};
  }
  return {};
}

ConfigSaveResult SaveConfig() {
  return SaveConfig(ConfigFilePath(), Config);
}

TConfigDialogData ConfigDialogDataFrom(const TConfigRecord& record) {
  TConfigDialogData data{};
  data.CardKind = record.CardKind();
  data.SbMidiPort = StrToInt(record.SbMidiPort());
  data.MpuPort = StrToInt(record.MpuPort());
  data.Options = static_cast<uint16_t>(record.PlayMutedStrings() * 2 + record.SendProgramChanges());
  return data;
}

void ApplyConfigDialogData(const TConfigDialogData& data, TConfigRecord& record) {
  auto port_text = [](int32_t value) {
    return WordToStr(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu)).substr(0, 3);
  };
  record.SetCardKind(data.CardKind);
  record.SetSbMidiPort(port_text(data.SbMidiPort));
  record.SetMpuPort(port_text(data.MpuPort));
  record.SetSendProgramChanges((data.Options & 1) != 0 ? 1 : 0);
  record.SetPlayMutedStrings((data.Options & 2) != 0 ? 1 : 0);
}
