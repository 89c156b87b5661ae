// Writes the starting corpus of the containers' fuzz target into the
// directory named on the command line: the committed .gpx fixture and the
// fixture's score in a .gp zip archive, deflated and stored.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/zip_writer.h"

namespace {

std::string Read(const std::string& name) {
  std::ifstream in(std::string(KORDEX_GP_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gp_container_fuzz_seeds DIRECTORY\n");
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  const std::string gpx = Read("score.gpx");
  const std::string score = Read("xml/score.gpif");
  bool ok = !gpx.empty() && !score.empty() && Write(dir / "score.gpx", {gpx.begin(), gpx.end()});
  for (const bool deflate : {true, false}) {
    const files::ZipEntry entries[] = {{"Content/score.gpif", score, deflate}};
    ok = ok && Write(dir / (deflate ? "deflated.gp" : "stored.gp"), *files::WriteZip(entries));
  }
  return ok ? 0 : 1;
}
