// The temporary configuration home.
#include "support/app/temp_config.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kordex_test {
namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

TempConfig::TempConfig() : saved_home_(Env("HOME")), saved_xdg_(Env("XDG_CONFIG_HOME")) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kordex-app-XXXXXX").string();
  root_ = std::string(mkdtemp(pattern.data())) + "/";
  setenv("HOME", root_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ + "config").c_str(), 1);
}

TempConfig::~TempConfig() {
  Restore("HOME", saved_home_);
  Restore("XDG_CONFIG_HOME", saved_xdg_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempConfig::ReadConfigFile() const {
  std::ifstream in(ConfigFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kordex_test
