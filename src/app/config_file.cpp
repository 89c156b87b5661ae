// Reading and writing KORDEX.CFG, finding its directory, and the data
// exchange of the Configuration dialog.
#include "app/config_file.h"

#include <algorithm>
#include <vector>

#include "framework/text_conversions.h"
#include "os/file_replace.h"
#include "os/paths.h"

// Loads, saves and converts the one settings record that the program keeps in memory as raw bytes.
// Loading sorts the file into whole, short or unusable, and only the unusable case writes to disk,
// by putting the defaults there. The dialog never sees the record: its fields are converted out to
// a separate data struct and back in afterwards. Storing the dialog's data changes memory only, so
// a save has to follow for the file to match.
TConfigRecord Config;

namespace {

// With the length byte this fills the 4-byte port field exactly. A fourth character written at
// offset 8 would land on byte 12, the length byte of the next port.
constexpr size_t kPortTextMax = 3;

// What the file at path holds: a whole record, the first bytes of one, or
// nothing usable.
struct FileRead {
  ConfigOrigin origin = ConfigOrigin::Defaults;
  size_t size = 0;  // bytes of the record the file gave
};

FileRead ReadConfigFile(const std::string& path, TConfigRecord& record) {
  FileRead result;
  const platform::FileRead read = platform::ReadRegularFile(path, TConfigRecord::kSize);
  const std::vector<uint8_t>& bytes = read.bytes;
  const bool has_magic =
      read.result.Ok() && bytes.size() >= TConfigRecord::kMagic.size() &&
      std::equal(TConfigRecord::kMagic.begin(), TConfigRecord::kMagic.end(), bytes.begin());
  // Without the magic the result keeps its initial Defaults and size 0, and record is left
  // untouched. The copy has no bound of its own, so bytes must not hold more than kSize.
  if (has_magic) {
    std::copy(bytes.begin(), bytes.end(), record.Bytes.begin());
    result.size = bytes.size();
    result.origin =
        bytes.size() == TConfigRecord::kSize ? ConfigOrigin::File : ConfigOrigin::ShortFile;
  }
  return result;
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
  // The length byte can come straight from a file, so it is capped: a stored 200 still yields 3
  // characters and does not run into the next field.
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
      // Only the bytes the file gave are laid over the defaults, since the rest of read_record is
      // zero. A 10-byte file supplies the card, the first port's length byte and its first
      // character; the other two characters stay "20" from "220".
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
  const platform::FileResult written = platform::ReplaceFile(path, record.Bytes);
  if (written.Ok()) return {};
  return {false,
          platform::UserMessage::Error("Error creating file: " + path + "\r" + written.Reason())};
}

ConfigSaveResult SaveConfig() {
  return SaveConfig(ConfigFilePath(), Config);
}

TConfigDialogData ConfigDialogDataFrom(const TConfigRecord& record) {
  TConfigDialogData data{};
  data.CardKind = record.CardKind();
  data.SbMidiPort = StrToInt(record.SbMidiPort());
  data.MpuPort = StrToInt(record.MpuPort());
  // The sum equals the two check box bits only while both flags are 0 or 1: both set gives 1 * 2 +
  // 1 = 3.
  data.Options = static_cast<uint16_t>(record.PlayMutedStrings() * 2 + record.SendProgramChanges());
  return data;
}

void ApplyConfigDialogData(const TConfigDialogData& data, TConfigRecord& record) {
  auto port_text = [](int32_t value) {
    // The cut keeps the leading digits: 1000 becomes "100", and 65756 wraps to 220 and becomes
    // "220".
    return WordToStr(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu)).substr(0, 3);
  };
  record.SetCardKind(data.CardKind);
  record.SetSbMidiPort(port_text(data.SbMidiPort));
  record.SetMpuPort(port_text(data.MpuPort));
  record.SetSendProgramChanges((data.Options & 1) != 0 ? 1 : 0);
  record.SetPlayMutedStrings((data.Options & 2) != 0 ? 1 : 0);
}
