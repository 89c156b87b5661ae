// Copies the committed Guitar Pro fixtures into the directory named on the
// command line, as the starting corpus of the Guitar Pro import's fuzz target.
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gp_import_fuzz_seeds DIRECTORY\n");
    return 2;
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(KORDEX_GP_FIXTURES, error)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".gp3" && ext != ".gp4" && ext != ".gp5") continue;
    std::filesystem::copy_file(entry.path(),
                               std::filesystem::path(argv[1]) / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "%s\n", error.message().c_str());
      return 1;
    }
  }
  return error ? 1 : 0;
}
