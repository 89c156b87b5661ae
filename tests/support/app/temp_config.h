// A temporary home for the configuration file: XDG_CONFIG_HOME (and HOME)
// point into a fresh directory while the object lives, so no test reads or
// writes the user's settings. A fresh configuration makes the editor look for
// a sound card (a child process that opens the audio device); while the
// object lives that look answers "no card" at once, unless a test sets its own.
#pragma once

#include <string>

#include "app/card_detection.h"
#include "support/temp_dir.h"

namespace kordex_test {

class TempConfig {
 public:
  TempConfig();
  ~TempConfig();
  TempConfig(const TempConfig&) = delete;
  TempConfig& operator=(const TempConfig&) = delete;

  // The temporary directory, absolute, ending with '/'.
  const std::string& Root() const { return dir_.path(); }
  // Where Kordex keeps KORDEX.CFG: Root() + "config/kordex/".
  std::string KordexDir() const { return Root() + "config/kordex/"; }
  std::string ConfigFile() const { return KordexDir() + "KORDEX.CFG"; }

  // The file's bytes; empty when it does not exist.
  std::string ReadConfigFile() const;

 private:
  TempDir dir_;  // removed after the variables are put back
  ScopedEnv home_;
  ScopedEnv xdg_;
  CardQuestionStarter saved_question_;
};

}  // namespace kordex_test
