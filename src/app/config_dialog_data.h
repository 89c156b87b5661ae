// The data record the Configuration dialog edits, shared by the dialog and
// the configuration file that fills it and stores what comes back.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// The fields in control order, laid out as the dialog's controls read them:
//
// | offset | size | field      | control                                      |
// |--------|------|------------|----------------------------------------------|
// | 0      | 2    | CardKind   | radio buttons: ckNone .. ckMpu401            |
// | 2      | 4    | SbMidiPort | numeric field 1..999: the port text as a     |
// |        |      |            | number                                       |
// | 6      | 4    | MpuPort    | numeric field 1..999                         |
// | 10     | 2    | Options    | check boxes: bit 0 send program changes,     |
// |        |      |            | bit 1 play muted strings                     |
//
// The fields are unaligned: read them by value (a reference to SbMidiPort or
// MpuPort, as EXPECT_EQ(data.MpuPort, ...) takes one, is misaligned); whole
// records compare with ==.
struct TConfigDialogData {
  uint16_t CardKind;
  int32_t SbMidiPort;
  int32_t MpuPort;
  uint16_t Options;

  bool operator==(const TConfigDialogData&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(TConfigDialogData) == 12);
