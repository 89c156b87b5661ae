// The temporary configuration home.
#include "support/app/temp_config.h"

namespace kordex_test {

// dir_ is declared first, so its path is ready when the variables are set from it; the question is
// replaced only after saved_question_ holds the old one.
TempConfig::TempConfig()
    : home_("HOME", dir_.path()),
      xdg_("XDG_CONFIG_HOME", dir_.path() + "config"),
      saved_question_(StartCardQuestion) {
  StartCardQuestion = [] { return AnsweredCardQuestion(false); };
}

TempConfig::~TempConfig() {
  StartCardQuestion = saved_question_;
}

std::string TempConfig::ReadConfigFile() const {
  return dir_.Read("config/kordex/KORDEX.CFG");
}

}  // namespace kordex_test
