// The README's command-line section and the manual page's synopsis and
// options must read as the option table renders them, so neither can drift
// from what the parser takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"

namespace {

// Climbs from this source file to the top of the tree: the three parent steps drop the file name,
// then app, then tests. The tree must therefore still be where it was compiled. An unreadable file
// fails the expectation but still returns empty text, in which the caller then finds no markers.
std::string ReadSourceFile(const std::filesystem::path& relative) {
  const std::filesystem::path path =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / relative;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::stringstream whole;
  whole << in.rdbuf();
  return whole.str();
}

struct Section {
  const char* file;
  std::string begin;
  std::string end;
  // A plain function pointer, so an entry can be a function or a lambda without captures, like the
  // README's, which adds a blank line on either side.
  std::string (*render)();
};

TEST(CommandLineManual, EverySectionIsTheTablesRendering) {
  const Section sections[] = {
      {"README.md", "<!-- options: written from src/app/command_line_options.cpp -->\n",
       "<!-- end of options -->\n", [] { return "\n" + CommandLineMarkdown() + "\n"; }},
      {"data/kordex.1", ".\\\" synopsis: written from src/app/command_line_options.cpp\n",
       ".\\\" end of synopsis\n", CommandLineManSynopsis},
      {"data/kordex.1", ".\\\" options: written from src/app/command_line_options.cpp\n",
       ".\\\" end of options\n", CommandLineManOptions},
  };
  for (const Section& section : sections) {
    const std::string text = ReadSourceFile(section.file);
    const size_t from = text.find(section.begin);
    const size_t to = text.find(section.end);
    // Requiring from < to also guards the length computed below, which is unsigned and would wrap
    // if the end marker came first.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to)
        << section.file << " lacks the markers " << section.begin << "; the section reads:\n\n"
        << section.render();
    EXPECT_EQ(text.substr(from + section.begin.size(), to - from - section.begin.size()),
              section.render())
        << section.file << ": put this between " << section.begin << "\n"
        << section.render();
  }
}

TEST(CommandLineManual, OptionsAreEscapedForEachFormat) {
  // A bare bar would split the Markdown table cell, so it is escaped there, but not in the
  // indented usage lines, which are shown literally.
  const std::string markdown = CommandLineMarkdown();
  EXPECT_NE(markdown.find("| `--frets plain\\|circled` | How the terminal"), std::string::npos)
      << markdown;
  EXPECT_NE(markdown.find("    kordex --help | --version\n"), std::string::npos) << markdown;
  const std::string roff = CommandLineManOptions();
  EXPECT_NE(roff.find(".TP\n.BI \\-\\-width \" N\"\nLine width of the text tab, 30 to 160"),
            std::string::npos)
      << roff;
  EXPECT_NE(roff.find(".TP\n.B \\-\\-no\\-break\\-at\\-bar\n"), std::string::npos) << roff;
  EXPECT_NE(roff.find("The same as \\fBKORDEX_FRETS\\fR."), std::string::npos) << roff;
  // Backquotes are Markdown's code marks; in the manual page the same words are set in bold with
  // \fB and \fR.
  EXPECT_EQ(roff.find('`'), std::string::npos) << roff;
  EXPECT_NE(CommandLineManSynopsis().find("\nkordex \\-\\-render\\-wav SONG.KDX OUT.WAV"),
            std::string::npos);
}

}  // namespace
