// Windows-1252 texts brought down to ASCII.
#include "files/text_fold.h"

#include <gtest/gtest.h>

namespace {

// Runs short Windows-1252 texts through FoldToAscii and checks both the ASCII text and the number
// of characters that had to change.
TEST(TextFold, LettersLoseTheirMarksOthersBecomeQuestionMarks) {
  struct Case {
    const char* in;
    const char* out;
    int folded;
  };
  // The sharp s counts as 1 although it becomes two letters; its literal is split because the e
  // after it would be read as another hex digit.
  for (const Case& c : {Case{"plain", "plain", 0}, Case{"Caf\xE9", "Cafe", 1},
                        Case{"Stra\xDF"
                             "e",
                             "Strasse", 1},
                        Case{"\x8C"
                             "uvre",
                             "OEuvre", 1},
                        Case{"\xA9 2024", "? 2024", 1}, Case{"a\tb", "a?b", 1}}) {
    const files::FoldedText folded = files::FoldToAscii(c.in);
    EXPECT_EQ(folded.text, c.out) << c.in;
    EXPECT_EQ(folded.folded, c.folded) << c.in;
  }
  EXPECT_EQ(files::FoldToAscii("a\r\nb", true).text, "a\r\nb");
}

}  // namespace
