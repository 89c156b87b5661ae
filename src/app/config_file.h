// Kordex's settings: one 256-byte record kept in memory for the whole run and
// mirrored byte for byte in KORDEX.CFG in the user's configuration directory.
// Also the conversions between the record and the Configuration dialog's data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/config_dialog_data.h"
#include "os/user_message.h"

// Byte layout of the record and of the file (numbers little-endian):
//
// | offset | size | field              | values                               | default |
// |--------|------|--------------------|--------------------------------------|---------|
// | 0      | 5    | Magic              | "Kcfg1", no length byte              | "Kcfg1" |
// | 5      | 1    | NoWin95Warning     | 0 show the Windows 95 warning, 1 not | 0       |
// | 6      | 2    | CardKind           | ckNone .. ckMpu401                   | 1 or 0  |
// | 8      | 4    | SbMidiPort         | length byte 0..3, 3 characters       | "220"   |
// | 12     | 4    | MpuPort            | length byte 0..3, 3 characters       | "330"   |
// | 16     | 1    | SendProgramChanges | 0 or 1                               | 1       |
// | 17     | 1    | PlayMutedStrings   | 0 or 1                               | 1       |
// | 18     | 238  | reserved           | 0                                    | 0       |
//
// The port texts are hexadecimal port numbers written with decimal digits
// ("220" is port 220h). Characters past a port's length byte are kept but mean
// nothing.
struct TConfigRecord {
  static constexpr size_t kSize = 256;
  static constexpr std::string_view kMagic = "Kcfg1";

  std::array<uint8_t, kSize> Bytes{};

  // Whether the record starts with "Kcfg1".
  bool HasMagic() const;
  void SetMagic();

  uint8_t NoWin95Warning() const { return Bytes[5]; }
  void SetNoWin95Warning(uint8_t value) { Bytes[5] = value; }

  uint16_t CardKind() const;
  void SetCardKind(uint16_t kind);

  // The port text as far as its length byte reaches (at most 3 characters).
  std::string SbMidiPort() const { return PortText(8); }
  // Stores the first 3 characters of text; later characters stay in place.
  void SetSbMidiPort(std::string_view text) { SetPortText(8, text); }
  std::string MpuPort() const { return PortText(12); }
  void SetMpuPort(std::string_view text) { SetPortText(12, text); }

  uint8_t SendProgramChanges() const { return Bytes[16]; }
  void SetSendProgramChanges(uint8_t value) { Bytes[16] = value; }
  uint8_t PlayMutedStrings() const { return Bytes[17]; }
  void SetPlayMutedStrings(uint8_t value) { Bytes[17] = value; }

 private:
  std::string PortText(size_t offset) const;
  void SetPortText(size_t offset, std::string_view text);
};

// Sound card kinds stored in CardKind, in the order of the dialog's radio buttons.
constexpr uint16_t ckNone = 0;
constexpr uint16_t ckAdlib = 1;
constexpr uint16_t ckSbPro = 2;
constexpr uint16_t ckSbMidi = 3;
constexpr uint16_t ckMpu401 = 4;

// The program's settings.
extern TConfigRecord Config;

// The default settings with the given card. On the first start the card is
// ckNone until the card detection (card_detection.h) has answered, once the
// first screen is up.
TConfigRecord DefaultConfig(uint16_t card_kind = ckNone);

// The outcome of writing the record; when it failed, message is the error
// "Error creating file: " + path, CR, the reason.
struct ConfigSaveResult {
  bool ok = true;
  platform::UserMessage message;
};

// Where the loaded record came from.
enum class ConfigOrigin {
  File,       // a whole record read from the file
  ShortFile,  // a file starting with "Kcfg1" but shorter than the record; the
              // bytes it has were kept, the rest taken from the defaults
  Defaults,   // no usable file: defaults built and written
};

struct ConfigLoadResult {
  ConfigOrigin origin = ConfigOrigin::File;
  ConfigSaveResult save;  // the write of the defaults; ok when nothing was written
  // The defaults were taken: the card is still to be detected.
  bool detect_card = false;
};

// The configuration file: KORDEX.CFG in platform::ConfigDirectory(), or in the
// working directory when no home directory is known. The directory is created
// when missing; when that fails the path is still returned and writing it
// later fails.
std::string ConfigFilePath();

// Reads record from path. A missing, unreadable or foreign file (one not
// starting with "Kcfg1") is replaced by the defaults, which are then written.
// The record is usable whatever happens to the file.
ConfigLoadResult LoadConfig(const std::string& path, TConfigRecord& record);
// LoadConfig of ConfigFilePath() into Config.
ConfigLoadResult LoadConfig();

// Writes the 256 bytes of record to path through platform::ReplaceFile. The
// old file is replaced only by a complete new one; on failure it stays as it
// was.
ConfigSaveResult SaveConfig(const std::string& path, const TConfigRecord& record);
// SaveConfig of Config to ConfigFilePath().
ConfigSaveResult SaveConfig();

// The dialog's data for record: ports through StrToInt, options from the two flags.
TConfigDialogData ConfigDialogDataFrom(const TConfigRecord& record);

// Stores what the dialog returned: ports as the decimal text of their low 16
// bits cut to 3 characters, each option as 0 or 1.
void ApplyConfigDialogData(const TConfigDialogData& data, TConfigRecord& record);
