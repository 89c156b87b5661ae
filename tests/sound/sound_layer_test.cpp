#include "sound/sound_layer.h"

#include <gtest/gtest.h>

namespace kordex_test {
namespace {

TEST(SoundLayer, PortZeroSelectsTheKindsDefaultPort) {
  struct Case {
    int driver;
    uint16_t port;
    uint16_t expected_port;
  };
  const Case cases[] = {
      {sdNone, 0, 0x388},       {sdOPL2, 0, 0x388},   {sdOPL3, 0, 0x388},
      {sdMPU401, 0, 0x330},     {sdSBMidi, 0, 0x220}, {sdSBMidi, 0x240, 0x240},
      {sdMPU401, 0x300, 0x300},
  };
  for (const Case& c : cases) {
    SoundInit(c.driver, c.port);
    EXPECT_EQ(SoundPort, c.expected_port) << "driver " << c.driver << " port " << c.port;
  }
}

TEST(SoundLayer, WithoutAnyDeviceEveryKindFailsAndLeavesNone) {
  for (int driver : {int{sdNone}, int{sdOPL2}, int{sdOPL3}, int{sdMPU401}, int{sdSBMidi}, 9}) {
    EXPECT_FALSE(SoundInit(driver, 0)) << driver;
    EXPECT_EQ(SoundKind, sdNone) << driver;
  }
}

}  // namespace
}  // namespace kordex_test
