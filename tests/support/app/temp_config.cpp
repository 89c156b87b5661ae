// The temporary configuration home.
#include "support/app/temp_config.h"

namespace kordex_test {

TempConfig::TempConfig()
    : home_("HOME", dir_.path()), xdg_("XDG_CONFIG_HOME", dir_.path() + "config") {}

std::string TempConfig::ReadConfigFile() const {
  return dir_.Read("config/kordex/KORDEX.CFG");
}

}  // namespace kordex_test
