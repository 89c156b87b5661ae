// The screen drawn part by part (only what the views ask for, the tablature
// view asking only for the cells its picture changed) is the screen a whole
// redraw gives, after every kind of step: typing, moves across systems and
// pages, a menu opened and closed, a dialog closed over the staffs, a resize.
#include <gtest/gtest.h>

#include <vector>

#include "app/tablature_app.h"
#include "document/model/editor_document.h"
#include "document/tablature_view.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

using platform::ScreenSize;

// One track with a fret in every column, an effect now and then and a text
// line, so that every system of a page shows something.
void MakeBusyTrack(EditorDocument& doc) {
  doc.BlankTop[1] = true;
  for (int c = 1; c <= 400; ++c) {
    TTabCell& cell = doc.CellAt(1, c);
    cell.Fret[c % 6] = static_cast<uint8_t>(kFretBase + c % 13);
    if (c % 7 == 0) cell.Effect[c % 6] = 'h';
    if (c % 9 == 0) cell.TopLineChar = 'A';
  }
}

struct Steps {
  const char* name;
  std::vector<uint16_t> keys;
};

std::vector<uint16_t> Repeated(uint16_t key, int count) {
  return std::vector<uint16_t>(static_cast<size_t>(count), key);
}

const Steps kSteps[] = {
    {"a fret typed", {'5'}},
    {"two digits joined", {'1', '2'}},
    {"an effect", {'h'}},
    {"moves along the string", {kb::Right, kb::Right, kb::Down}},
    {"across the end of a system", Repeated(kb::Right, 70)},
    {"a page turned", Repeated(kb::Right, 400)},
    {"back to the start", {kb::CtrlHome}},
    {"page down", {kb::PgDn}},
    {"a menu opened and closed", {kb::AltT, kb::Esc}},
    {"the help window opened and closed", {kb::F1, kb::Esc}},
};

class PartialRedraw : public testing::TestWithParam<ScreenSize> {};

TEST_P(PartialRedraw, EveryStepLeavesTheScreenAWholeRedrawGives) {
  HeadlessApp k(GetParam());
  MakeBusyTrack(k.Document());
  k.View().Redraw();
  k.Run();
  for (const Steps& steps : kSteps) {
    for (uint16_t key : steps.keys) k.Screen().PushKey(key);
    k.Run();
    const platform::ScreenImage drawn_in_parts = k.Screen().Image();
    k.App().Invalidate();
    k.App().UpdateScreen();
    EXPECT_TRUE(k.Screen().Image() == drawn_in_parts) << steps.name;
  }
}

TEST_P(PartialRedraw, AResizeAndAStepAfterItLeaveTheScreenAWholeRedrawGives) {
  HeadlessApp k(GetParam());
  MakeBusyTrack(k.Document());
  k.View().Redraw();
  k.Run();
  k.Screen().PushResize(ScreenSize{100, 30});
  k.Screen().PushKey('7');
  k.Screen().PushKey(kb::Right);
  k.Run();
  const platform::ScreenImage drawn_in_parts = k.Screen().Image();
  k.App().Invalidate();
  k.App().UpdateScreen();
  EXPECT_TRUE(k.Screen().Image() == drawn_in_parts);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PartialRedraw,
                         testing::Values(ScreenSize{80, 25}, ScreenSize{200, 60}),
                         [](const testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" +
                                  std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace kordex_test
