// The order in which an imported song's bars are written.
#include "files/gp_bar_order.h"

#include <gtest/gtest.h>

namespace {

using files::gp::BarHeader;

std::vector<BarHeader> Bars(const std::string& layout) {
  // One bar per letter: "s" repeat start, "e" repeat end once, "E" twice,
  // "1"/"2" an ending, "a" both an ending 1 and a repeat end, "." plain.
  std::vector<BarHeader> bars;
  for (const char c : layout) {
    BarHeader bar;
    bar.repeat_start = c == 's';
    bar.repeat_times = c == 'e' || c == 'a' ? 1 : c == 'E' ? 2 : 0;
    bar.alternates = c == '1' || c == 'a' ? 1 : c == '2' ? 2 : 0;
    bars.push_back(bar);
  }
  return bars;
}

std::string Played(const files::gp::BarOrder& order) {
  std::string text;
  for (const files::gp::PlayedBar& bar : order.bars) {
    if (bar.repeat_start) text += "|:";
    text += std::to_string(bar.bar);
    if (bar.repeat_times > 0) text += ":|" + std::to_string(bar.repeat_times);
    text += ' ';
  }
  return text;
}

TEST(GpBarOrder, EndingsAreWrittenOutRepeatsWithoutThemKept) {
  struct Case {
    const char* layout;
    const char* played;
    int written_out;
  };
  for (const Case& c : {
           Case{"....", "0 1 2 3 ", 0},
           Case{"s.E.", "|:0 1 2:|2 3 ", 0},
           Case{".e", "0 1:|1 ", 0},
           Case{"s.a2.", "0 1 2 0 1 3 4 ", 1},
           Case{"s.1e2", "0 1 2 3 0 1 4 ", 1},
           Case{"s.2.", "|:0 1 2 3 ", 0},
       }) {
    SCOPED_TRACE(c.layout);
    const files::gp::BarOrder order = files::gp::OrderBars(Bars(c.layout), 100);
    EXPECT_EQ(Played(order), c.played);
    EXPECT_EQ(order.sections_written_out, c.written_out);
  }
}

TEST(GpBarOrder, StopsAtTheLimit) {
  EXPECT_EQ(files::gp::OrderBars(Bars("s.a2"), 3).bars.size(), 3u);
}

}  // namespace
