// Where the systems of a page end: at the last bar end that fits the view's
// width, at the view's edge for a bar wider than the view, at the end of the
// grid; effect positions count; and how a page moves by whole systems to
// show the cursor.
#include "document/page_systems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/model/tab_document.h"

namespace kordex_test {
namespace {

std::string Spans(const std::vector<SystemSpan>& spans) {
  std::string text;
  for (const SystemSpan& s : spans)
    text += std::to_string(s.first) + "-" + std::to_string(s.last) + " ";
  return text;
}

void OnlyBarLinesAt(TabDocument& doc, std::initializer_list<int> columns) {
  doc.ColumnFlags.fill(0);
  for (int c : columns) doc.ColumnFlags[c] = cfBarLine;
}

TEST(PageSystems, SystemsEndAtTheLastBarEndThatFits) {
  struct Case {
    const char* name;
    std::function<void(TabDocument&)> song;
    int first;
    int width;
    const char* spans;
  };
  const Case cases[] = {
      // Bars of 16 columns and a bar line: four take 68 of the 76 positions.
      {"bars of 16", [](TabDocument&) {}, 1, 78, "1-64 65-128 129-192 "},
      {"four bars fill 70 exactly", [](TabDocument&) {}, 1, 70, "1-64 65-128 129-192 "},
      {"a soft note's two positions push the fourth bar out",
       [](TabDocument& doc) { doc.CellAt(1, 5).Effect[5] = '('; }, 1, 70, "1-48 49-112 113-176 "},
      {"a bar wider than the view is cut at its edge and goes on",
       [](TabDocument& doc) {
         OnlyBarLinesAt(doc, {10, 100});
       },
       1, 78, "1-10 11-86 87-100 "},
      {"a staff break ends a system like a bar line",
       [](TabDocument& doc) {
         OnlyBarLinesAt(doc, {});
         doc.ColumnFlags[30] = cfStaffBreak;
       },
       1, 78, "1-30 31-106 107-182 "},
      {"the grid's end ends the page", [](TabDocument&) {}, 3990, 78, "3990-4000 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TabDocument doc;
    InitFreshDocument(doc);
    c.song(doc);
    std::vector<uint8_t> sides;
    const std::vector<SystemSpan> spans = PageSpans(doc, c.first, 3, c.width, &sides);
    EXPECT_EQ(Spans(spans), c.spans);
    EXPECT_EQ(static_cast<int>(sides.size()), spans.back().last - c.first + 1)
        << "one side entry per column on the page";
  }
}

TEST(PageSystems, ThePageMovesByWholeSystemsToTheCursor) {
  struct Case {
    int page_first;
    int cursor;
    int new_first;
  };
  // Systems of 64 columns at width 78, three on the page.
  const Case cases[] = {
      {1, 192, 1},     // shown on the third system
      {1, 193, 65},    // one system on: the cursor's system becomes the last
      {1, 400, 257},   // 385-448 holds the cursor, two systems above it
      {193, 100, 65},  // back to the cursor's system counted from column 1
      {65, 64, 1},     // one system back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    TabDocument doc;
    InitFreshDocument(doc);
    doc.CurColumn = static_cast<int16_t>(c.cursor);
    EXPECT_EQ(PageFirstColumnForCursor(doc, c.page_first, 3, 78), c.new_first);
  }
}

}  // namespace
}  // namespace kordex_test
