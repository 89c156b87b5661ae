// A temporary home for the configuration file: XDG_CONFIG_HOME (and HOME)
// point into a fresh directory while the object lives, so no test reads or
// writes the user's settings.
#pragma once

#include <optional>
#include <string>

namespace kordex_test {

class TempConfig {
 public:
  TempConfig();
  ~TempConfig();
  TempConfig(const TempConfig&) = delete;
  TempConfig& operator=(const TempConfig&) = delete;

  // The temporary directory, absolute, ending with '/'.
  const std::string& Root() const { return root_; }
  // Where Kordex keeps KORDEX.CFG: Root() + "config/kordex/".
  std::string KordexDir() const { return root_ + "config/kordex/"; }
  std::string ConfigFile() const { return KordexDir() + "KORDEX.CFG"; }

  // The file's bytes; empty when it does not exist.
  std::string ReadConfigFile() const;

 private:
  std::string root_;
  std::optional<std::string> saved_home_;
  std::optional<std::string> saved_xdg_;
};

}  // namespace kordex_test
