// The manual page's key section must read as the key table renders it, so
// the page cannot drift from the editor's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/key_help.h"

namespace {

TEST(ManPage, TheKeySectionIsTheTablesRendering) {
  // Climbs from tests/app to the project root, then goes down into data, so the test finds the
  // page from any working directory when __FILE__ is absolute.
  const std::filesystem::path page =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
      "kordex.1";
  std::ifstream in(page);
  ASSERT_TRUE(in.good()) << page;
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  // After C++ escaping the marker starts with .\" which opens a comment in roff, so it does not
  // show on the printed page.
  const std::string begin = ".\\\" keys: written from src/app/key_help.cpp\n";
  const std::string end = ".\\\" end of keys\n";
  const size_t from = text.find(begin);
  const size_t to = text.find(end);
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos)
      << "the page lacks the key section's markers; the section reads:\n\n"
      << KeyHelpManPage();
  // The text between the markers must match exactly, with no extra blank line around it.
  EXPECT_EQ(text.substr(from + begin.size(), to - from - begin.size()), KeyHelpManPage())
      << "put this between the markers:\n\n"
      << KeyHelpManPage();
}

TEST(ManPage, KeysAreEscapedForRoff) {
  const std::string page = KeyHelpManPage();
  // In roff a backslash is written \e, since a bare one would start an escape.
  EXPECT_NE(page.find(".B h p / \\e\n"), std::string::npos) << "a backslash key";
  EXPECT_NE(page.find(".SS Moving\n.TP\n.B Left / Right\none column left / right\n"),
            std::string::npos);
  // Visits each line that ends in a newline. A line that starts with a dot must be one of the
  // three requests used here.
  for (size_t from = 0, to; (to = page.find('\n', from)) != std::string::npos; from = to + 1) {
    const char first = page[from];
    if (first == '.') {
      EXPECT_TRUE(page.compare(from, 4, ".SS ") == 0 || page.compare(from, 3, ".TP") == 0 ||
                  page.compare(from, 3, ".B ") == 0)
          << page.substr(from, to - from);
    }
    // Roff also reads a leading apostrophe as the start of a request.
    EXPECT_NE(first, '\'');
  }
}

}  // namespace
