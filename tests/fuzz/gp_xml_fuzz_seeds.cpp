// Copies the committed score.gpif fixture into the directory named on the
// command line, as the starting corpus of the score reader's fuzz target.
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gp_xml_fuzz_seeds DIRECTORY\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::copy_file(std::string(KORDEX_GP_FIXTURES) + "/xml/score.gpif",
                             std::filesystem::path(argv[1]) / "score.gpif",
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) std::fprintf(stderr, "%s\n", error.message().c_str());
  return error ? 1 : 0;
}
